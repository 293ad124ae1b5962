// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// VirtualClock: the tests' program clock. It moves only when told to, and moving it runs the
// timers that fall due on the way, each at its own due time, in order; a wait on it (SleepMs)
// moves it. Set with SetClock, it makes a 50-second time-out run in microseconds, always alike.
#pragma once

#include <algorithm>
#include <cstdint>

#include "platform/tickclock.h"
#include "platform/timerqueue.h"

namespace zelp {

class VirtualClock : public Clock {
 public:
  explicit VirtualClock(int64_t localMsOfDay = 9 * 3600 * 1000) : startOfDayMs_(localMsOfDay) {}
  int64_t MonotonicMs() override { return monotonicMs_; }
  int64_t LocalMsOfDay() override {
    const int64_t ms = (startOfDayMs_ + monotonicMs_) % kMsPerDay;
    return ms < 0 ? ms + kMsPerDay : ms;
  }
  void SleepMs(int64_t ms) override { Advance(ms); }
  void Advance(int64_t ms) {
    Timers().AdvanceClock(*this, monotonicMs_ + std::max<int64_t>(ms, 0),
                          [this](int64_t to) { monotonicMs_ = to; });
  }

 private:
  int64_t startOfDayMs_;
  int64_t monotonicMs_ = 0;
};

}  // namespace zelp
