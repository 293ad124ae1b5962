// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Each dial the Dial dialog places is told to the call log once, with how it ended and the call
// timer's reading: the modem's results, the time-out, the user's hang-up, the dialog closing while
// the call goes on, and a busy line redialled (one report per attempt).
#include "dialer/modem/dialattempt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dialer/modem/tests/dialsessionfixture.h"

namespace zelp {
namespace {

class DialAttemptTest : public DialSessionFixture, public DialAttemptObserver {
 protected:
  void AttemptEnded(const DialAttempt& a) override { attempts_.push_back(a); }
  std::vector<DialAttempt> attempts_;
};

enum class Ending { Modem, HangupButton, Escape, CloseButton, DialogGone, NewNumber };

struct AttemptCase {
  const char* what;
  DialOutcome outcome;
  Ending ending;
  // On a Modem row 0 stands for no delay of its own, and -1 is queued in its place.
  int64_t runMs;  // the modem's delay, or how long the call goes before it is ended
  std::string_view logged;
  // Compared to within a second, so 51 accepts 50 to 52; a negative value skips the check.
  int32_t seconds;
};

TEST_F(DialAttemptTest, EachAttemptIsReportedOnceWithItsOutcomeAndTimerReading) {
  const AttemptCase cases[] = {
      {"busy", DialOutcome::Busy, Ending::Modem, 0, call_outcome::kBusy, -1},
      {"no carrier", DialOutcome::NoCarrier, Ending::Modem, 10000, call_outcome::kNoCarrier, 10},
      {"no dialtone", DialOutcome::NoDialtone, Ending::Modem, 0, call_outcome::kNoDialtone, 2},
      {"error", DialOutcome::Error, Ending::Modem, 0, call_outcome::kError, 0},
      {"timed out", DialOutcome::Silence, Ending::Modem, 0, call_outcome::kTimedOut, 51},
      {"hangup button", DialOutcome::Silence, Ending::HangupButton, 20000, call_outcome::kHungUp,
       20},
      {"escape", DialOutcome::Silence, Ending::Escape, 5000, call_outcome::kHungUp, 5},
      {"new number typed", DialOutcome::Silence, Ending::NewNumber, 3000, call_outcome::kHungUp, 3},
      {"close button", DialOutcome::Silence, Ending::CloseButton, 30000, call_outcome::kDialing,
       30},
      {"dialog gone", DialOutcome::Silence, Ending::DialogGone, 12000, call_outcome::kDialing, 12},
  };
  for (const AttemptCase& c : cases) {
    attempts_.clear();
    modem_ = AttachSimModem(1);
    modem_->QueueDialOutcome(
        c.outcome, c.ending == Ending::Modem && c.runMs > 0 ? static_cast<int>(c.runMs) : -1);
    auto session = std::make_unique<DialSession>(ReadModemSettings(ini_), MString("555-1234"),
                                                 MString("Bob"), this);
    ASSERT_TRUE(session->Start(&view_));
    session->DialButton();
    ASSERT_TRUE(PlaceDial(*session));
    ASSERT_TRUE(session->IsDialing()) << c.what;
    if (c.ending == Ending::Modem) {
      EXPECT_TRUE(AdvanceUntil([&] { return !session->IsDialing(); }, 60000)) << c.what;
    } else {
      clock_.Advance(c.runMs);
      ASSERT_TRUE(session->IsDialing()) << c.what;
      switch (c.ending) {
        case Ending::HangupButton: session->DialButton(); break;
        case Ending::Escape: session->Escape(); break;
        case Ending::CloseButton: session->CloseButton(); break;
        case Ending::NewNumber: session->DialStringChanged(); break;
        default: session.reset(); break;
      }
    }
    session.reset();
    ASSERT_EQ(attempts_.size(), 1u) << c.what;
    EXPECT_EQ(attempts_[0].outcome, c.logged) << c.what;
    EXPECT_EQ(attempts_[0].number, "5551234") << c.what;  // as the modem was sent it
    EXPECT_EQ(attempts_[0].name, "Bob") << c.what;
    if (c.seconds >= 0) {
      EXPECT_NEAR(attempts_[0].seconds, c.seconds, 1) << c.what;
    }
  }
}

// A dial hung up while the modem is still being set up for it goes out and is hung up at once; a
// dial from outside without a number (which empties the field and the name) came meanwhile. The
// log has the number and name that were dialled, not the empty ones composed after them.
TEST_F(DialAttemptTest, ADialHungUpWhileItIsPlacedIsLoggedAsItWasDialled) {
  auto session = std::make_unique<DialSession>(ReadModemSettings(ini_), MString("555-1234"),
                                               MString("Bob"), this);
  ASSERT_TRUE(session->Start(&view_));
  session->DialButton();
  ASSERT_TRUE(session->IsStarting());
  session->HangUp(true);
  session->SetName(MString());
  session->Compose(MString());
  ASSERT_TRUE(PlaceDial(*session));
  session.reset();
  ASSERT_EQ(attempts_.size(), 1u);
  EXPECT_EQ(attempts_[0].outcome, call_outcome::kHungUp);
  EXPECT_EQ(attempts_[0].number, "5551234");
  EXPECT_EQ(attempts_[0].name, "Bob");
  EXPECT_EQ(DialCommands(), std::vector<std::string>{"ATDT5551234"});
}

TEST_F(DialAttemptTest, ABusyLineRedialledIsOneReportPerDial) {
  Set("RedialPause", "1");
  Set("RedialMaximum", "3");
  modem_->QueueDialOutcome(DialOutcome::Busy);
  view_.redial = true;
  auto session =
      std::make_unique<DialSession>(ReadModemSettings(ini_), MString("555-1234"), MString(), this);
  ASSERT_TRUE(session->Start(&view_));
  view_.redial = true;
  session->DialButton();
  ASSERT_TRUE(PlaceDial(*session));
  EXPECT_TRUE(
      AdvanceUntil([&] { return attempts_.size() == 3 && !session->RedialPending(); }, 60000));
  session.reset();
  ASSERT_EQ(attempts_.size(), 3u);
  for (const DialAttempt& a : attempts_) EXPECT_EQ(a.outcome, call_outcome::kBusy);
}

}  // namespace
}  // namespace zelp
