// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/registeredmessages.h"

#include <gtest/gtest.h>

#include <string>

namespace zelp {
namespace {

// Checks how message names map to numbers within one process, and how either travels as text on
// the bus. Registered messages go by name, since their numbers belong to the process, and private
// ones go as decimal digits. The split lies at 0xC000 (49152), and the tests probe both sides of
// it.
TEST(RegisteredMessagesTest, SameNameSameNumberWithoutRegardToCase) {
  unsigned first = RegisterWindowMessage("KV_KILL_APPS");
  EXPECT_EQ(RegisterWindowMessage("kv_kill_apps"), first);
  EXPECT_EQ(RegisterWindowMessage("Kv_Kill_Apps"), first);
  EXPECT_NE(RegisterWindowMessage("MSGZELPDIAL"), first);
}

TEST(RegisteredMessagesTest, NumbersLieInRegisteredRange) {
  for (const char* name : {"MSGZELPDIAL", "ZELP_KILL_TASKMAN_APPS", "ZELPToolbar_Select"}) {
    unsigned number = RegisterWindowMessage(name);
    EXPECT_GE(number, 0xC000u) << name;
    EXPECT_LE(number, 0xFFFFu) << name;
  }
}

TEST(RegisteredMessagesTest, NameComesBackAsFirstRegistered) {
  // The first spelling used in a process stays, so the second call changes nothing.
  unsigned number = RegisterWindowMessage("ZELPToolbar_Select");
  RegisterWindowMessage("ZELPTOOLBAR_SELECT");
  EXPECT_EQ(GetRegisteredMessageName(number), "ZELPToolbar_Select");
  // 5121 is below the registered range, while 0xFFFE is inside it but was not handed out here.
  EXPECT_EQ(GetRegisteredMessageName(5121), "");
  EXPECT_EQ(GetRegisteredMessageName(0xFFFE), "");
}

TEST(RegisteredMessagesTest, EmptyOverLongAndDigitNamesAreRefused) {
  EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
  EXPECT_EQ(RegisterWindowMessage(""), 0u);
  // A name of digits alone would read as a private message number on the bus.
  EXPECT_EQ(RegisterWindowMessage("5121"), 0u);
  EXPECT_EQ(RegisterWindowMessage(std::string(256, 'M').c_str()), 0u);
  EXPECT_NE(RegisterWindowMessage(std::string(255, 'M').c_str()), 0u);
}

TEST(RegisteredMessagesTest, BusTextNamesRegisteredAndNumbersPrivateMessages) {
  unsigned dial = RegisterWindowMessage("MsgZelpDial");
  EXPECT_EQ(MessageToBusText(dial), "MsgZelpDial");
  EXPECT_EQ(MessageToBusText(5121), "5121");
  EXPECT_EQ(MessageToBusText(0), "0");
  // 0xBFFF is 49151, the last number that travels as digits.
  EXPECT_EQ(MessageToBusText(0xBFFF), "49151");
  // Inside the registered range a number without a name has no text, and above 0xFFFF there is no
  // message at all.
  EXPECT_FALSE(MessageToBusText(0xFFF0).has_value());
  EXPECT_FALSE(MessageToBusText(0x10000).has_value());
}

TEST(RegisteredMessagesTest, BusTextReadsBackToThisProcessNumber) {
  unsigned dial = RegisterWindowMessage("MSGZELPDIAL");
  // "49151" is the last number accepted as digits. "49152" and "65535" lie in the registered
  // range, where only a name has meaning to another process, and an unknown name gives no number
  // either.
  struct {
    const char* text;
    std::optional<unsigned> number;
  } cases[] = {
      {"5121", 5121u},
      {"0", 0u},
      {"49151", 49151u},
      {"49152", std::nullopt},
      {"65535", std::nullopt},
      {"123456", std::nullopt},
      {"", std::nullopt},
      {"msgzelpdial", dial},
      {"NEVER_REGISTERED_HERE", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MessageFromBusText(c.text), c.number) << c.text;
  }
  EXPECT_FALSE(MessageFromBusText(std::string(256, 'M')).has_value());
}

}  // namespace
}  // namespace zelp
