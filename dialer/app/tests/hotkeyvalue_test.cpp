// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial hot key's stored value: how the Preferences choices encode and how a stored value
// shows, against the key-name strings of the dialer's string table.
#include "dialer/app/hotkeyvalue.h"

#include <gtest/gtest.h>

#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

class HotKeyValue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterDialerStrings(); }
};

int Position(const char* name) {
  std::vector<std::string> names = LoadHotKeyNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

TEST_F(HotKeyValue, NamesListHasFortyEntriesPairedWithTheCodeColumn) {
  std::vector<std::string> names = LoadHotKeyNames();
  ASSERT_EQ(names.size(), 40u);
  EXPECT_EQ(names.front(), "None");
  EXPECT_EQ(names[15], "Up");
  EXPECT_EQ(names.back(), "F24");
  EXPECT_EQ(kHotKeyCodes[static_cast<std::size_t>(Position("Page Down"))], 34);
  EXPECT_EQ(kHotKeyCodes[static_cast<std::size_t>(Position("F5"))], 116);
}

struct EncodeCase {
  HotKeyChoice choice;
  uint32_t value;
};

TEST_F(HotKeyValue, ChoicesEncodeAsStored) {
  const EncodeCase cases[] = {
      {{true, false, true, U'd', 0}, 268763204u},                        // typed "d", Ctrl+Alt
      {{false, true, false, std::nullopt, Position("F5")}, 268566644u},  // F5, Shift
      {{true, true, true, std::nullopt, Position("None")}, 0u},          // None: 0 whatever
      {{true, true, true, std::nullopt, -1}, 0u},                        // nothing chosen
      {{false, false, false, U'7', -1}, 0x10000037u},
      {{true, false, false, U'\u00e9', -1}, 0x100100C9u},  // Latin-1 upper case
      {{true, false, false, U'\u20ac', -1}, 0u},           // outside Latin-1: no key
      {{true, false, false, U'\t', 3}, 0u},                // a control character: no key
  };
  for (const EncodeCase& c : cases) EXPECT_EQ(BuildHotKeyValue(c.choice), c.value);
}

TEST_F(HotKeyValue, StoredValueShowsBoxesAndListEntry) {
  HotKeyDisplay shown = DisplayHotKeyValue(kDefaultDialHotkeyValue);
  EXPECT_TRUE(shown.ctrl);
  EXPECT_FALSE(shown.shift);
  EXPECT_TRUE(shown.alt);
  EXPECT_EQ(shown.selected, -1);  // 'D' is not a named key
  EXPECT_EQ(shown.typedKey, uint16_t{'D'});

  shown = DisplayHotKeyValue(268566644u);
  EXPECT_EQ(shown.selected, Position("F5"));
  EXPECT_TRUE(shown.shift);
  EXPECT_FALSE(shown.typedKey);

  shown = DisplayHotKeyValue(0);
  EXPECT_EQ(shown.selected, 0);  // "None"
}

TEST_F(HotKeyValue, UnnamedCodeShowsAsItsCharacter) {
  HotKeyDisplay shown = DisplayHotKeyValue(65);
  EXPECT_EQ(shown.selected, -1);
  EXPECT_EQ(shown.typedKey, uint16_t{65});
  EXPECT_FALSE(shown.ctrl || shown.shift || shown.alt);
}

}  // namespace
}  // namespace zelp
