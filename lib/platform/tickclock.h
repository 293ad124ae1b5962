// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one clock: the PC tick count (18.2 ticks a second since local midnight), the
// time base of the timers and of every wait. A test puts a clock of its own in its place
// (platform/testing/virtualclock.h), so that a 50-second time-out or a 60-second redial pause runs
// in milliseconds and always the same way.
#pragma once

#include <cstdint>

namespace zelp {

constexpr uint32_t kTicksPerDay = 1572480;  // 86,400 s x 18.2
constexpr int64_t kMsPerDay = 86'400'000;
// The length of a tick as waits count it: 55 ms for the 54.9 of the PC clock.
constexpr int kMsPerTick = 55;

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds on a steady scale that never goes back: timers and waits.
  virtual int64_t MonotonicMs() = 0;
  // Milliseconds since local midnight: the tick count.
  virtual int64_t LocalMsOfDay() = 0;
  // Lets the given time pass (the host clock sleeps, a virtual clock advances).
  virtual void SleepMs(int64_t ms) = 0;
};

// The clock in force; the host clock unless a test set another.
Clock& CurrentClock();
// nullptr puts the host clock back. The caller keeps ownership.
void SetClock(Clock* clock);
// False while a test's clock is in force: nothing then waits for it in real time.
bool HostClockInForce();

uint32_t ReadTickCount();

// The host clock's milliseconds since local midnight at a UTC time (seconds and nanoseconds since
// the epoch). The local offset is looked up once per quarter hour of UTC, not on every read.
int64_t LocalMsOfDayAt(int64_t unixSec, long nsec);
// Looks the offset up again on the next read (after the time zone changed).
void ForgetLocalOffset();
// Now minus start, a day's ticks added to now first when now is below start (midnight passed).
uint32_t TicksSince(uint32_t start);

}  // namespace zelp
