// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/busnames.h"

#include <gtest/gtest.h>

#include <string>

namespace zelp::bus {
namespace {

// Checks how names become bus name elements and back, and how prefixes and the length limit apply
// to whole bus names. One table of name and element pairs drives both directions, so a new
// escaping case is tested for encoding and decoding together.
struct ElementCase {
  const char* name;
  const char* element;
};

// A lowercase x followed by two hex digits stands for one byte. It cannot be confused with a
// letter, since letters are upper-cased: "x" becomes "X", while the dot in "A.B" becomes "x2e". A
// digit is escaped only in first place, as in "1ST".
constexpr ElementCase kElementCases[] = {
    {"MSGZELPDIAL", "MSGZELPDIAL"},
    {"msgZelpDial", "MSGZELPDIAL"},
    {"ZELP_KILL_TASKMAN_APPS", "ZELP_KILL_TASKMAN_APPS"},
    {"Progman", "PROGMAN"},
    {"A1", "A1"},
    {"1ST", "x31ST"},
    {"x", "X"},
    {"A.B", "Ax2eB"},
    {"a-b c", "Ax2dBx20C"},
    {"\xC3\xA9", "xc3xa9"},
};

TEST(BusNamesTest, ElementUpperCasesAndEscapesWhatBusNamesCannotHold) {
  for (const ElementCase& c : kElementCases) {
    EXPECT_EQ(BusNameElement(c.name), c.element) << c.name;
  }
}

TEST(BusNamesTest, ElementDecodesToUpperCaseName) {
  for (const ElementCase& c : kElementCases) {
    std::string upper = c.name;
    for (char& ch : upper) {
      // Only ASCII letters change, so the two bytes of the last case must come back as they were.
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    EXPECT_EQ(NameFromBusNameElement(c.element), upper) << c.element;
  }
}

TEST(BusNamesTest, ElementOutsideTheRuleDoesNotDecode) {
  // Besides cut-off or non-hex escapes, this refuses escapes of characters that are written
  // plainly: "Ax41" would be a second spelling of "AA".
  for (const char* element : {"", "Ax2", "Ax4", "Ax41", "x5f", "AB.C", "Ab", "1A", "Axzz"}) {
    EXPECT_FALSE(NameFromBusNameElement(element).has_value()) << element;
  }
}

TEST(BusNamesTest, AtomAndDdeNamesCarryTheirPrefixes) {
  EXPECT_EQ(AtomBusName("MsgZelpDial"), "org.zelp.atom.MSGZELPDIAL");
  EXPECT_EQ(DdeServiceName("zelpdial"), "org.zelp.dde.ZELPDIAL");
  EXPECT_EQ(DdeServiceName("Progman"), "org.zelp.dde.PROGMAN");
  EXPECT_EQ(WindowBusName(4711), "org.zelp.window.p4711");
}

TEST(BusNamesTest, EmptyOrOverLongNameHasNoBusName) {
  std::size_t room = kMaxBusNameLength - kAtomNamePrefix.size();
  EXPECT_EQ(AtomBusName(""), "");
  EXPECT_EQ(AtomBusName(std::string(room, 'A')).size(), kMaxBusNameLength);
  EXPECT_EQ(AtomBusName(std::string(room + 1, 'A')), "");
  // Escapes count: a third of the room in dots already overflows.
  EXPECT_EQ(AtomBusName(std::string(room / 3 + 1, '.')), "");
  EXPECT_EQ(DdeServiceName(""), "");
}

}  // namespace
}  // namespace zelp::bus
