// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Per-window timers (SetTimer/KillTimer semantics): a timer is keyed by its target and id, setting
// it again replaces it, and an overdue timer fires once, not once per missed interval. The queue
// knows only the clock; the desktop layer arms one Qt timer for the next due time, and a test's
// clock has the queue run due timers as it advances. Callbacks may start nested modal loops: firing
// is re-entrant.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelp {

class Clock;

class TimerTarget {
 public:
  virtual void OnTimer(unsigned id) = 0;

 protected:
  ~TimerTarget();  // kills the target's timers
};

class TimerQueue {
 public:
  void Set(TimerTarget* target, unsigned id, uint32_t intervalMs);
  void Kill(TimerTarget* target, unsigned id);
  void KillAll(TimerTarget* target);
  bool IsSet(TimerTarget* target, unsigned id) const;

  std::optional<int64_t> NextDue() const;
  // Fires every timer due at or before nowMs once, earliest first, and re-arms it.
  void RunDue(int64_t nowMs);
  // Lets a clock that moves only when told reach targetMs on its own scale: moveTo sets it to each
  // due time on the way, where the timers due then run, so every timer sees the clock at its own
  // due time; then to targetMs. A callback may move the clock itself: time never goes back.
  void AdvanceClock(Clock& clock, int64_t targetMs, const std::function<void(int64_t)>& moveTo);

  // Called whenever the next due time may have changed (the desktop layer re-arms its timer).
  void SetChangeListener(std::function<void()> listener);

 private:
  struct Entry {
    TimerTarget* target;
    unsigned id;
    uint32_t intervalMs;
    int64_t dueMs;
    uint64_t generation;  // tells a re-set timer from the one a firing snapshot saw
  };
  std::vector<Entry> entries_;
  uint64_t nextGeneration_ = 1;
  std::function<void()> listener_;
  void Changed();
};

// The program's timer queue, on CurrentClock().
TimerQueue& Timers();

}  // namespace zelp
