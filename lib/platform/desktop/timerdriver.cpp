// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/timerdriver.h"

#include <QCoreApplication>
#include <QObject>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <memory>

#include "platform/tickclock.h"

namespace zelp {
namespace {

class TimerDriver {
 public:
  TimerDriver() {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
  }

  // Called by the queue whenever its next due time may have moved.
  void Rearm() {
    std::optional<int64_t> due = Timers().NextDue();
    if (!due || IsVirtual()) {
      timer_.stop();
      return;
    }
    int64_t delay = *due - CurrentClock().MonotonicMs();
    // Inside a firing, a timer that is due but cannot fire yet (its callback is still running)
    // must not turn the nested loop into a busy spin.
    int64_t floor = firingDepth_ > 0 ? 1 : 0;
    delay = std::clamp<int64_t>(delay, floor, std::numeric_limits<int>::max());
    // start() registers a fresh Qt timer, which Qt delivers even while the previous timeout is
    // still on the stack in a nested modal loop.
    timer_.start(static_cast<int>(delay));
  }

  bool Armed() const { return timer_.isActive(); }

 private:
  QTimer timer_;
  int firingDepth_ = 0;

  static bool IsVirtual() { return !HostClockInForce(); }

  void Fire() {
    if (IsVirtual()) return;
    // The queue re-arms each timer (and tells us) before its callback runs, so timers falling
    // due during a nested loop started by a callback still fire.
    ++firingDepth_;
    Timers().RunDue(CurrentClock().MonotonicMs());
    --firingDepth_;
    Rearm();
  }
};

std::unique_ptr<TimerDriver>& Driver() {
  static std::unique_ptr<TimerDriver> driver;
  return driver;
}

}  // namespace

void InstallDesktopTimerDriver() {
  // Without an event loop there is nothing to drive (a logic test); a later call installs it.
  if (Driver() || !QCoreApplication::instance()) return;
  Driver() = std::make_unique<TimerDriver>();
  // The Qt timer must not outlive the application object.
  QObject::connect(QCoreApplication::instance(), &QObject::destroyed,
                   [] { UninstallDesktopTimerDriver(); });
  Timers().SetChangeListener([] {
    if (Driver()) Driver()->Rearm();
  });
  Driver()->Rearm();
}

void UninstallDesktopTimerDriver() {
  if (!Driver()) return;
  Timers().SetChangeListener(nullptr);
  Driver().reset();
}

bool DesktopTimerDriverArmed() { return Driver() && Driver()->Armed(); }

WindowTimer::WindowTimer(std::function<void(unsigned)> onTimer) : onTimer_(std::move(onTimer)) {}

WindowTimer::~WindowTimer() { Timers().KillAll(this); }

void WindowTimer::Set(unsigned id, uint32_t intervalMs) { Timers().Set(this, id, intervalMs); }

void WindowTimer::Kill(unsigned id) { Timers().Kill(this, id); }

bool WindowTimer::IsSet(unsigned id) const {
  return Timers().IsSet(const_cast<WindowTimer*>(this), id);
}

void WindowTimer::OnTimer(unsigned id) {
  if (onTimer_) onTimer_(id);
}

}  // namespace zelp
