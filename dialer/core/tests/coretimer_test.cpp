// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <vector>

#include <gtest/gtest.h>

#include "dialer/core/core.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "platform/timerqueue.h"

namespace zelp {
namespace {

// Checks the per-window timers through a window that records the ids it is called with, in order.
// The fixture puts a virtual clock in place of the real one, so a test moves time with Advance and
// needs no waiting. The timer queue is shared by all tests, so each window has to take its timers
// with it.
class TimerWindow : public CoreWindow {
 public:
  void OnTimer(unsigned id) override { fired.push_back(id); }
  void OnCoreMessage(unsigned, unsigned, int32_t) override {}
  std::vector<unsigned> fired;
};

class CoreTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetClock(&clock_); }
  // Taken out before clock_ is destroyed, so no pointer to it stays behind.
  void TearDown() override { SetClock(nullptr); }
  VirtualClock clock_;
};

TEST_F(CoreTimerTest, TimersFireEveryIntervalUntilKilled) {
  TimerWindow window;
  // Set before id 1 but fires after it: the due time decides, not the order of the calls.
  CoreSetTimer(&window, 2, 500, 0);
  CoreSetTimer(&window, 1, 200, 0);
  clock_.Advance(900);  // id 1 at 200, 400, 600, 800; id 2 at 500
  EXPECT_EQ(window.fired, (std::vector<unsigned>{1, 1, 2, 1, 1}));
  window.fired.clear();
  CoreKillTimer(&window, 1);
  CoreKillTimer(&window, 7);  // harmless: no such timer
  clock_.Advance(1100);       // id 2 at 1000, 1500, 2000
  EXPECT_EQ(window.fired, (std::vector<unsigned>{2, 2, 2}));
}

TEST_F(CoreTimerTest, ZeroIntervalFiresAtTheNextChance) {
  TimerWindow window;
  CoreSetTimer(&window, 1, 0, 0);
  clock_.Advance(0);
  // Asks for at least one call; how often a zero interval fires is left open.
  ASSERT_FALSE(window.fired.empty());
  EXPECT_EQ(window.fired.front(), 1u);
}

TEST_F(CoreTimerTest, ReleasedWindowHasNoTimersAndIsDetached) {
  TimerWindow window;
  CoreAttachWindow(&window);
  CoreAttachWindow(&window);
  EXPECT_EQ(CoreAttachedWindowCount(), 1);
  CoreSetTimer(&window, 1, 100, 0);
  CoreReleaseWindow(&window);
  EXPECT_EQ(CoreAttachedWindowCount(), 0);
  // Long enough for ten intervals of 100.
  clock_.Advance(1000);
  EXPECT_TRUE(window.fired.empty());
}

TEST_F(CoreTimerTest, DestroyedWindowLeavesNoTimerBehind) {
  TimerTarget* gone = nullptr;
  {
    TimerWindow window;
    CoreSetTimer(&window, 1, 100, 0);
    CoreSetTimer(&window, 2, 0, 0);
    ASSERT_TRUE(Timers().IsSet(&window, 1));
    // Converted while the window is alive; later it serves only as an address to look up.
    gone = &window;
  }
  // Looks at the whole queue, so a timer left by an earlier test would fail here too.
  EXPECT_FALSE(Timers().NextDue().has_value()) << "a timer of the destroyed window is still due";
  EXPECT_FALSE(Timers().IsSet(gone, 1));
  // A window made where the old one was gets none of its timers.
  TimerWindow next;
  clock_.Advance(1000);
  EXPECT_TRUE(next.fired.empty());
}

}  // namespace
}  // namespace zelp
