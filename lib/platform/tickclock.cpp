// The host clock and the virtual clock. The tick count follows the local time of day, so it
// starts again at 0 at local midnight exactly as the PC's BIOS counter did.
#include "platform/tickclock.h"

#include <time.h>

#include <algorithm>
#include <cerrno>

#include "platform/timerqueue.h"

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
    tm local;
    localtime_r(&ts.tv_sec, &local);
    // A leap second (tm_sec 60) must not push the count past the day's last tick.
    int64_t ms = (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * int64_t(1000) + ts.tv_nsec / 1'000'000;
    return std::min(ms, kMsPerDay - 1);
  }

  void SleepMs(int64_t ms) override {
    if (ms <= 0) return;
    timespec left{time_t(ms / 1000), long(ms % 1000) * 1'000'000};
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
  }
};

HostClock gHostClock;
Clock* gClock = &gHostClock;

}  // namespace

Clock& CurrentClock() { return *gClock; }

void SetClock(Clock* clock) { gClock = clock ? clock : &gHostClock; }

uint32_t ReadTickCount() {
  int64_t ms = std::clamp<int64_t>(CurrentClock().LocalMsOfDay(), 0, kMsPerDay - 1);
  return uint32_t(ms * 182 / 10000);
}

uint32_t TicksSince(uint32_t start) {
  uint32_t now = ReadTickCount();
  if (now < start) now += kTicksPerDay;
  return now - start;
}

VirtualClock::VirtualClock(int64_t localMsOfDay) : startOfDayMs_(localMsOfDay) {}

int64_t VirtualClock::LocalMsOfDay() {
  int64_t ms = (startOfDayMs_ + monotonicMs_) % kMsPerDay;
  return ms < 0 ? ms + kMsPerDay : ms;
}

// Stops at each due time on the way so that every timer sees the clock at its own due time.
// A callback may advance the clock itself (a nested modal loop); time never goes back.
void VirtualClock::Advance(int64_t ms) {
  const int64_t target = monotonicMs_ + std::max<int64_t>(ms, 0);
  for (;;) {
    std::optional<int64_t> next = Timers().NextDue();
    if (!next || *next > target) break;
    monotonicMs_ = std::max(monotonicMs_, *next);
    Timers().RunDue(monotonicMs_);
  }
  monotonicMs_ = std::max(monotonicMs_, target);
}

}  // namespace zelp
