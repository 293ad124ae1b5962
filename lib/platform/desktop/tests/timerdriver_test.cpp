// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/timerdriver.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

#include "platform/testing/virtualclock.h"
#include "platform/testing/waitfor.h"
#include "platform/tickclock.h"

namespace zelp {
namespace {

// Checks that window timers fire from the Qt event loop while the host clock is in force, and from
// the clock itself when a virtual one replaces it. The driver keeps one Qt timer armed for the
// next due time, so its armed state shows whether anything is waiting for real time.
class TimerDriverTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallDesktopTimerDriver(); }
  void TearDown() override { SetClock(nullptr); }
};

TEST_F(TimerDriverTest, HostClockTimersFireFromTheEventLoop) {
  std::vector<unsigned> fired;
  WindowTimer timer([&](unsigned id) { fired.push_back(id); });
  timer.Set(1, 5);
  EXPECT_TRUE(DesktopTimerDriverArmed());
  ASSERT_TRUE(testing::WaitFor([&] { return fired.size() >= 3; }));
  timer.Kill(1);
  // Killing the last timer leaves nothing due, so the driver stops its Qt timer.
  EXPECT_FALSE(DesktopTimerDriverArmed());
  EXPECT_EQ(fired[0], 1u);
}

TEST_F(TimerDriverTest, TimersFireInsideANestedModalLoopStartedByATimer) {
  int ticks = 0;
  int modalRuns = 0;
  QDialog dialog;
  WindowTimer poll([&](unsigned) {
    ++ticks;
    if (ticks == 5 && dialog.isVisible()) dialog.done(1);
  });
  WindowTimer opener([&](unsigned) {
    // Killed before the dialog runs, since a repeating timer could otherwise come due again and
    // open it a second time.
    opener.Kill(1);
    ++modalRuns;
    poll.Set(1, 2);
    dialog.exec();  // the poll timer must keep ticking in here
  });
  opener.Set(1, 1);
  ASSERT_TRUE(
      testing::WaitFor([&] { return modalRuns == 1 && !dialog.isVisible() && ticks >= 5; }));
  EXPECT_EQ(modalRuns, 1);
  poll.Kill(1);
}

TEST_F(TimerDriverTest, VirtualClockLeavesTheDriverIdle) {
  VirtualClock clock;
  SetClock(&clock);
  int fired = 0;
  WindowTimer timer([&](unsigned) { ++fired; });
  timer.Set(1, 0);
  // A timer due at once still does not arm the driver, because real time has no say under a
  // virtual clock.
  EXPECT_FALSE(DesktopTimerDriverArmed());
  QApplication::processEvents();
  EXPECT_EQ(fired, 0);
  clock.Advance(50'000);
  EXPECT_GE(fired, 1);
  EXPECT_FALSE(DesktopTimerDriverArmed());
}

TEST_F(TimerDriverTest, DestroyedWindowTimerNeverFires) {
  int fired = 0;
  {
    WindowTimer timer([&](unsigned) { ++fired; });
    timer.Set(7, 1);
    EXPECT_TRUE(timer.IsSet(7));
  }
  EXPECT_FALSE(DesktopTimerDriverArmed());
  // Serves events for well over the 1 ms interval, so a timer that survived its owner would show
  // up.
  testing::ServeFor(20);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace zelp
