// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The office: two desks, each the whole dialer program with a settings folder, a ZELP root and a
// session bus of its own (and dunst showing its notifications there), register one address with
// a real forking kamailio. baresip calls that address: both desks show "Incoming call"; the user
// at one desk picks Answer from its notification's menu, and the other desk's notification goes
// at once, its call log saying the call was answered elsewhere. Every wait is bounded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialer/app/tests/sipdesk.h"

namespace zelp {
namespace {

using namespace std::chrono_literals;
using testing::SipDesk;

const std::string kOffice = "5550001";

// Open, or an office PBX that asks each desk for the account's password (each desk keeps it in
// the Secret Service on its own bus).
class SipOfficeTest : public testing::SipDeskTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) AskPasswords({{kOffice, "office-secret"}});
    SipDeskTest::SetUp();
  }
};

TEST_P(SipOfficeTest, BothDesksRingAndTheOneNotAnsweringStopsAtOnce) {
  SipDesk& first = AddDesk("first", kOffice);
  SipDesk& second = AddDesk("second", kOffice);
  ASSERT_EQ(first.Start(), "");
  ASSERT_EQ(second.Start(), "");
  ASSERT_TRUE(SipDesk::Within([&] { return kamailio_->Bindings(kOffice) == 2; }, 10s))
      << kamailio_->Log() << first.Log() << second.Log();

  caller_->Command("dial", AddressOf(kOffice));
  ASSERT_TRUE(SipDesk::Within([&] { return first.Notifications() == 1; }, 5s)) << first.Log();
  ASSERT_TRUE(SipDesk::Within([&] { return second.Notifications() == 1; }, 5s)) << second.Log();

  second.PickAnswer();
  ASSERT_TRUE(CallerWithin([&] { return caller_->Saw("CALL_ESTABLISHED"); }, 5s))
      << caller_->Log() << second.Log();
  // The menu the user picked from: the ringing call's.
  EXPECT_NE(second.Menu().find("#Answer (Incoming call)"), std::string::npos) << second.Menu();
  EXPECT_NE(second.Menu().find("#Reject (Incoming call)"), std::string::npos) << second.Menu();
  // The desk that did not answer: its notification gone, the call logged as taken elsewhere.
  ASSERT_TRUE(SipDesk::Within([&] { return first.Notifications() == 0; }, 2s)) << first.Log();
  ASSERT_TRUE(SipDesk::Within([&] { return !first.Outcomes().empty(); }, 2s));
  EXPECT_EQ(first.Outcomes(), std::vector<std::string>{"in answered elsewhere"});
  const std::string shown = first.History();
  EXPECT_NE(shown.find("Incoming call"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Bob Baker"), std::string::npos) << shown;
  // The desk that answered still shows the call, now talked on.
  EXPECT_EQ(second.Notifications(), 1);
  EXPECT_TRUE(second.Outcomes().empty()) << "the call is still talked on";

  caller_->Command("hangup");
  ASSERT_TRUE(SipDesk::Within([&] { return !second.Outcomes().empty(); }, 5s)) << second.Log();
  EXPECT_EQ(second.Outcomes(), std::vector<std::string>{"in answered"});
  EXPECT_EQ(first.Outcomes().size(), 1u);
  EXPECT_TRUE(first.Running()) << first.Log();
  EXPECT_TRUE(second.Running()) << second.Log();
}

INSTANTIATE_TEST_SUITE_P(Auth, SipOfficeTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Digest" : "Open"; });

}  // namespace
}  // namespace zelp
