// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The host clock. The tick count follows the local time of day, so it
// starts again at 0 at local midnight exactly as the PC's BIOS counter did.
#include "platform/tickclock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace zelp {
namespace {

class HostClock : public Clock {
 public:
  int64_t MonotonicMs() override {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
  }

  int64_t LocalMsOfDay() override {
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return LocalMsOfDayAt(ts.tv_sec, ts.tv_nsec);
  }

  void SleepMs(int64_t ms) override {
    if (ms <= 0) return;
    timespec left{time_t(ms / 1000), long(ms % 1000) * 1'000'000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }
};

HostClock gHostClock;

// The local offset from UTC changes only at quarter hours of UTC (every zone's offsets and
// switch times are whole quarter hours), so it is looked up once per quarter hour the clock is
// read in; a clock set to another time lands in another quarter and looks it up again.
constexpr int64_t kOffsetSpanSec = 900;
thread_local int64_t tOffsetSpan = INT64_MIN;
thread_local int64_t tOffsetSec = 0;
Clock* gClock = &gHostClock;

}  // namespace

int64_t LocalMsOfDayAt(int64_t unixSec, long nsec) {
  int64_t span = unixSec >= 0 ? unixSec / kOffsetSpanSec
                              : (unixSec - kOffsetSpanSec + 1) / kOffsetSpanSec;
  if (span != tOffsetSpan) {
    time_t at = time_t(unixSec);
    tm local;
    localtime_r(&at, &local);
    tOffsetSec = local.tm_gmtoff;
    tOffsetSpan = span;
  }
  int64_t secondOfDay = (unixSec + tOffsetSec) % 86'400;
  if (secondOfDay < 0) secondOfDay += 86'400;
  return std::min(secondOfDay * 1000 + nsec / 1'000'000, kMsPerDay - 1);
}

void ForgetLocalOffset() { tOffsetSpan = INT64_MIN; }

Clock& CurrentClock() { return *gClock; }

void SetClock(Clock* clock) { gClock = clock ? clock : &gHostClock; }

bool HostClockInForce() { return gClock == &gHostClock; }

uint32_t ReadTickCount() {
  int64_t ms = std::clamp<int64_t>(CurrentClock().LocalMsOfDay(), 0, kMsPerDay - 1);
  return uint32_t(ms * 182 / 10000);
}

uint32_t TicksSince(uint32_t start) {
  uint32_t now = ReadTickCount();
  if (now < start) now += kTicksPerDay;
  return now - start;
}

}  // namespace zelp
