// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/timerqueue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"

namespace zelp {
namespace {

// Drives the program's one timer queue with a virtual clock and checks which callbacks run, in
// what order and at what time. The tests arm targets through Timers(), then move time with
// clock.Advance or call RunDue directly. A target logs its id and the clock reading, then runs an
// optional action that may kill, re-set or destroy timers while the queue is still firing. The
// queue is static and outlives each test, so a target's destructor is what takes its leftover
// timers out.
struct Target : TimerTarget {
  std::vector<std::pair<unsigned, int64_t>> fired;
  std::function<void(unsigned)> action;
  void OnTimer(unsigned id) override {
    fired.emplace_back(id, CurrentClock().MonotonicMs());
    if (action) action(id);
  }
  ~Target() = default;
};

class TimerQueueTest : public ::testing::Test {
 protected:
  // The clock must be in place before a test arms a timer, because Set computes the due time from
  // CurrentClock().
  TimerQueueTest() { SetClock(&clock); }
  ~TimerQueueTest() override { SetClock(nullptr); }
  VirtualClock clock;
};

TEST_F(TimerQueueTest, SettingAgainReplacesTheTimer) {
  Target t;
  Timers().Set(&t, 1, 100);
  Timers().Set(&t, 1, 500);
  clock.Advance(400);
  EXPECT_TRUE(t.fired.empty());
  clock.Advance(100);
  EXPECT_EQ(t.fired.size(), 1u);
}

TEST_F(TimerQueueTest, OverdueTimerFiresOnceAndRearmsFromNow) {
  Target t;
  Timers().Set(&t, 1, 100);
  // RunDue is given 1000 while the clock still reads 0. The timer due at 100 is re-armed from the
  // time passed in, 1000 + 100 = 1100, and not from its old due time, which would give 200.
  Timers().RunDue(1000);
  EXPECT_EQ(t.fired.size(), 1u);
  EXPECT_EQ(Timers().NextDue(), 1100);
}

TEST_F(TimerQueueTest, KillStopsTimer) {
  Target t;
  Timers().Set(&t, 1, 100);
  Timers().Set(&t, 2, 100);
  Timers().Kill(&t, 1);
  EXPECT_FALSE(Timers().IsSet(&t, 1));
  EXPECT_TRUE(Timers().IsSet(&t, 2));
  clock.Advance(100);
  EXPECT_EQ(t.fired, (std::vector<std::pair<unsigned, int64_t>>{{2, 100}}));
}

TEST_F(TimerQueueTest, TimerKilledByEarlierCallbackDoesNotFire) {
  Target a, b;
  // Both timers fall due at 100. The earlier Set has the lower generation, so a fires first and
  // b's snapshot entry is looked up only after the kill.
  a.action = [&](unsigned) { Timers().Kill(&b, 1); };
  Timers().Set(&a, 1, 100);
  Timers().Set(&b, 1, 100);
  clock.Advance(100);
  EXPECT_EQ(a.fired.size(), 1u);
  EXPECT_TRUE(b.fired.empty());
}

TEST_F(TimerQueueTest, TimerResetByEarlierCallbackDoesNotFireFromStaleSnapshot) {
  Target a, b;
  // Set gives b's timer a new generation, so the snapshot entry no longer matches it.
  a.action = [&](unsigned) { Timers().Set(&b, 1, 1000); };
  Timers().Set(&a, 1, 100);
  Timers().Set(&b, 1, 100);
  Timers().RunDue(100);
  EXPECT_TRUE(b.fired.empty());
  EXPECT_TRUE(Timers().IsSet(&b, 1));
}

TEST_F(TimerQueueTest, TargetDestroyedByEarlierCallbackIsSkipped) {
  Target a;
  auto b = std::make_unique<Target>();
  // Destroying b calls KillAll, so the lookup fails before the dangling target pointer in the
  // snapshot is used.
  a.action = [&](unsigned) { b.reset(); };
  Timers().Set(&a, 1, 100);
  Timers().Set(b.get(), 1, 100);
  clock.Advance(100);
  EXPECT_EQ(a.fired.size(), 1u);
  EXPECT_FALSE(b);
  Timers().KillAll(&a);
}

TEST_F(TimerQueueTest, DestroyedTargetLeavesNoTimers) {
  {
    Target t;
    Timers().Set(&t, 1, 100);
    Timers().Set(&t, 2, 200);
  }
  EXPECT_FALSE(Timers().NextDue().has_value());
}

// A handler that runs a nested modal loop: the loop fires the other timer; the outer snapshot
// must not fire it a second time for the instant already served.
TEST_F(TimerQueueTest, NestedLoopFiringDoesNotRepeatSnapshotEntries) {
  Target a, b;
  a.action = [&](unsigned) {
    // Only the first firing nests; otherwise a's firings at 200 and 300 would each move the clock
    // another 250 ms.
    if (a.fired.size() == 1) clock.Advance(250);
  };
  Timers().Set(&a, 1, 100);
  Timers().Set(&b, 1, 100);
  clock.Advance(100);
  // Nested loop from 100 to 350: b at 100 (due in the snapshot), a at 200 and 300, b at 200, 300.
  EXPECT_EQ(b.fired, (std::vector<std::pair<unsigned, int64_t>>{{1, 100}, {1, 200}, {1, 300}}));
  EXPECT_EQ(a.fired.size(), 3u);
  EXPECT_EQ(clock.MonotonicMs(), 350);
}

TEST_F(TimerQueueTest, CallbackMayKillItsOwnTimer) {
  Target t;
  t.action = [&](unsigned id) { Timers().Kill(&t, id); };
  Timers().Set(&t, 1, 0);
  clock.Advance(0);
  clock.Advance(1000);
  EXPECT_EQ(t.fired, (std::vector<std::pair<unsigned, int64_t>>{{1, 0}}));
}

TEST_F(TimerQueueTest, ZeroIntervalTimerLetsTheClockMove) {
  Target t;
  Timers().Set(&t, 1, 0);
  clock.Advance(5);
  EXPECT_EQ(t.fired.size(), 6u);  // 0, 1, ... 5
  EXPECT_EQ(clock.MonotonicMs(), 5);
  Timers().KillAll(&t);
}

TEST_F(TimerQueueTest, ListenerHearsEveryChangeOfTheNextDueTime) {
  Target t;
  int calls = 0;
  Timers().SetChangeListener([&] { ++calls; });
  Timers().Set(&t, 1, 100);
  Timers().Kill(&t, 1);
  Timers().Kill(&t, 1);  // nothing to kill: nothing changed
  EXPECT_EQ(calls, 2);
  // The listener holds a reference to the local calls, so it must be gone before the test returns.
  Timers().SetChangeListener(nullptr);
}

}  // namespace
}  // namespace zelp
