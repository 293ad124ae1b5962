// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Timers keyed by (target, id). Firing works from a snapshot of the due timers, and each timer is
// looked up again before it fires: a callback may kill, re-set or destroy anything, or run a
// nested loop that fires timers itself, and nothing fires twice or from a stale entry.
#include "platform/timerqueue.h"

#include <algorithm>

#include "platform/tickclock.h"

namespace zelp {
namespace {

// A timer of interval 0 fires as soon as possible, but never twice at the same instant: the
// clock has to move on, or a virtual clock would spin.
constexpr int64_t kMinRearmMs = 1;

}  // namespace

TimerTarget::~TimerTarget() { Timers().KillAll(this); }

void TimerQueue::Set(TimerTarget* target, unsigned id, uint32_t intervalMs) {
  int64_t due = CurrentClock().MonotonicMs() + intervalMs;
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.target == target && e.id == id; });
  if (it != entries_.end()) {
    *it = Entry{target, id, intervalMs, due, nextGeneration_++};
  } else {
    entries_.push_back(Entry{target, id, intervalMs, due, nextGeneration_++});
  }
  Changed();
}

void TimerQueue::Kill(TimerTarget* target, unsigned id) {
  auto removed =
      std::erase_if(entries_, [&](const Entry& e) { return e.target == target && e.id == id; });
  if (removed) Changed();
}

void TimerQueue::KillAll(TimerTarget* target) {
  auto removed = std::erase_if(entries_, [&](const Entry& e) { return e.target == target; });
  if (removed) Changed();
}

bool TimerQueue::IsSet(TimerTarget* target, unsigned id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const Entry& e) { return e.target == target && e.id == id; });
}

std::optional<int64_t> TimerQueue::NextDue() const {
  std::optional<int64_t> next;
  for (const Entry& e : entries_)
    if (!next || e.dueMs < *next) next = e.dueMs;
  return next;
}

void TimerQueue::RunDue(int64_t nowMs) {
  std::vector<Entry> due;
  for (const Entry& e : entries_)
    if (e.dueMs <= nowMs) due.push_back(e);
  if (due.empty()) return;
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
    return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.generation < b.generation;
  });
  for (const Entry& seen : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.target == seen.target && e.id == seen.id && e.generation == seen.generation;
    });
    // Killed, re-set, or already fired by a nested loop since the snapshot was taken.
    if (it == entries_.end() || it->dueMs > nowMs) continue;
    // Re-armed before the call: an overdue timer fires once, and the callback may kill it.
    it->dueMs = nowMs + std::max<int64_t>(it->intervalMs, kMinRearmMs);
    Changed();
    seen.target->OnTimer(seen.id);
  }
}

// Stops at each due time on the way; a callback that moves the clock past the next due time (a
// nested modal loop) has already run what fell due meanwhile.
void TimerQueue::AdvanceClock(Clock& clock, int64_t targetMs,
                              const std::function<void(int64_t)>& moveTo) {
  for (;;) {
    std::optional<int64_t> next = NextDue();
    if (!next || *next > targetMs) break;
    moveTo(std::max(clock.MonotonicMs(), *next));
    RunDue(clock.MonotonicMs());
  }
  moveTo(std::max(clock.MonotonicMs(), targetMs));
}

void TimerQueue::SetChangeListener(std::function<void()> listener) {
  listener_ = std::move(listener);
}

void TimerQueue::Changed() {
  if (!listener_) return;
  std::function<void()> listener = listener_;  // the listener may replace itself
  listener();
}

TimerQueue& Timers() {
  static TimerQueue queue;
  return queue;
}

}  // namespace zelp
