// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <string>
#include <vector>

#include "platform/timerqueue.h"

namespace zelp {
namespace {

class ClockGuard {
 public:
  explicit ClockGuard(Clock* clock) { SetClock(clock); }
  ~ClockGuard() { SetClock(nullptr); }
};

TEST(TickClockTest, TickCountIs182TenthsPerSecondSinceMidnight) {
  struct Case {
    int64_t msOfDay;
    uint32_t ticks;
  } cases[] = {{0, 0},     {54, 0},       {55, 1},
               {1000, 18}, {10'000, 182}, {kMsPerDay - 1, kTicksPerDay - 1}};
  for (const Case& c : cases) {
    VirtualClock clock(c.msOfDay);
    ClockGuard guard(&clock);
    EXPECT_EQ(ReadTickCount(), c.ticks) << c.msOfDay;
  }
}

TEST(TickClockTest, VirtualTimeOfDayWrapsAtMidnight) {
  VirtualClock clock(kMsPerDay - 500);
  clock.Advance(700);
  EXPECT_EQ(clock.LocalMsOfDay(), 200);
  EXPECT_EQ(clock.MonotonicMs(), 700);
}

// The offset looked up once per quarter hour gives what localtime_r gives on every second
// around a local midnight and both switches of daylight saving time, and after the clock is set
// back.
TEST(TickClockTest, LocalTimeOfDayFollowsMidnightAndDaylightSavingTime) {
  const char* oldZone = getenv("TZ");
  std::string saved = oldZone ? oldZone : "";
  setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
  tzset();
  ForgetLocalOffset();
  auto expected = [](int64_t t) {
    time_t at = time_t(t);
    tm local;
    localtime_r(&at, &local);
    return (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * int64_t(1000) + 250;
  };
  // 2026-03-08 04:00 UTC (local midnight at 05:00, the switch to summer time at 07:00) and
  // 2026-11-01 03:00 UTC (local midnight at 04:00, back to winter time at 06:00).
  const int64_t starts[] = {1772942400, 1793502000, 1772942400 + 3600};
  int wrong = 0;
  for (int64_t start : starts)
    for (int64_t t = start; t < start + 4 * 3600; ++t)
      wrong += LocalMsOfDayAt(t, 250'000'000) != expected(t);
  EXPECT_EQ(wrong, 0);
  if (oldZone) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  ForgetLocalOffset();
}

TEST(TickClockTest, TicksSinceCorrectsOneMidnight) {
  VirtualClock clock(kMsPerDay - 1100);
  ClockGuard guard(&clock);
  uint32_t start = ReadTickCount();
  EXPECT_EQ(start, 1572459u);
  clock.Advance(2200);
  EXPECT_EQ(ReadTickCount(), 20u);
  EXPECT_EQ(TicksSince(start), 41u);
}

TEST(TickClockTest, TicksSinceWithinOneDay) {
  VirtualClock clock(12 * 3600 * 1000);
  ClockGuard guard(&clock);
  uint32_t start = ReadTickCount();
  clock.Advance(50'000);  // the dial time-out
  EXPECT_EQ(TicksSince(start), 910u);
}

TEST(TickClockTest, HostClockIsBackWhenTestClockIsCleared) {
  VirtualClock clock;
  SetClock(&clock);
  EXPECT_EQ(&CurrentClock(), &clock);
  SetClock(nullptr);
  EXPECT_NE(&CurrentClock(), &clock);
  int64_t a = CurrentClock().MonotonicMs();
  int64_t b = CurrentClock().MonotonicMs();
  EXPECT_LE(a, b);
  int64_t ms = CurrentClock().LocalMsOfDay();
  EXPECT_GE(ms, 0);
  EXPECT_LT(ms, kMsPerDay);
  EXPECT_LT(ReadTickCount(), kTicksPerDay);
}

struct Recorder : TimerTarget {
  std::vector<std::pair<unsigned, int64_t>> fired;
  void OnTimer(unsigned id) override { fired.emplace_back(id, CurrentClock().MonotonicMs()); }
  ~Recorder() = default;
};

TEST(TickClockTest, AdvanceFiresEachTimerAtItsOwnDueTimeInOrder) {
  VirtualClock clock;
  ClockGuard guard(&clock);
  Recorder r;
  Timers().Set(&r, 1, 100);
  Timers().Set(&r, 2, 250);
  clock.Advance(520);
  std::vector<std::pair<unsigned, int64_t>> expected = {{1, 100}, {1, 200}, {2, 250}, {1, 300},
                                                        {1, 400}, {1, 500}, {2, 500}};
  EXPECT_EQ(r.fired, expected);
  EXPECT_EQ(clock.MonotonicMs(), 520);
}

TEST(TickClockTest, SleepInsideTimerCallbackMovesTimeOnward) {
  VirtualClock clock;
  ClockGuard guard(&clock);
  struct Sleeper : TimerTarget {
    std::vector<int64_t> at;
    void OnTimer(unsigned) override {
      at.push_back(CurrentClock().MonotonicMs());
      if (at.size() == 1) CurrentClock().SleepMs(1000);  // a modal wait inside the handler
    }
  } s;
  Timers().Set(&s, 1, 300);
  clock.Advance(400);
  // 300: fires and sleeps to 1300, firing at 600, 900, 1200 on the way; the outer advance ends.
  EXPECT_EQ(s.at, (std::vector<int64_t>{300, 600, 900, 1200}));
  EXPECT_EQ(clock.MonotonicMs(), 1300);
  Timers().KillAll(&s);
}

}  // namespace
}  // namespace zelp
