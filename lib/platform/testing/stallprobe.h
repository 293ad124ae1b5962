// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// How long the event loop stood still while a test ran: a timer ticks at a set pace, and the
// longest gap between two of its ticks is kept. A gap far over the pace means something held the
// loop (a wait on a port, a read that did not return).
#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace zelp::testing {

class StallProbe {
 public:
  // Ticks every intervalMs from now; onTick (may be empty) runs at each tick, after the gap is
  // taken.
  explicit StallProbe(int intervalMs, std::function<void()> onTick = {})
      : onTick_(std::move(onTick)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (sinceTick_.isValid()) longestGap_ = std::max(longestGap_, sinceTick_.elapsed());
      sinceTick_.start();
      if (onTick_) onTick_();
    });
    timer_.start(intervalMs);
  }
  StallProbe(const StallProbe&) = delete;
  StallProbe& operator=(const StallProbe&) = delete;

  // The longest gap so far, in ms.
  qint64 LongestGap() const { return longestGap_; }
  // Gaps count from the next tick on (what came before is not what the test looks at).
  void Forget() { longestGap_ = 0; }

 private:
  std::function<void()> onTick_;
  QTimer timer_;
  QElapsedTimer sinceTick_;
  qint64 longestGap_ = 0;
};

}  // namespace zelp::testing
