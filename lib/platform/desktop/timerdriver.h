// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the program's timer queue (platform/timerqueue.h) from the Qt event loop: one precise
// QTimer armed for the next due time on the host clock, so per-window timers fire in the main
// loop and inside every nested QDialog::exec. While a test's clock is in force it stays idle:
// the test advances the clock, and the clock runs the due timers.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/timerqueue.h"

namespace zelp {

// Does nothing until a QCoreApplication exists; calling it again is harmless.
void InstallDesktopTimerDriver();
void UninstallDesktopTimerDriver();
// True while the Qt timer waits for a due time (false when idle or under a VirtualClock).
bool DesktopTimerDriverArmed();

// A timer target for code that wants a callback rather than a class of its own: a dialog holds
// one as a member and sets ids on it. Destroying it kills its timers.
class WindowTimer final : public TimerTarget {
 public:
  explicit WindowTimer(std::function<void(unsigned id)> onTimer);
  ~WindowTimer();
  WindowTimer(const WindowTimer&) = delete;
  WindowTimer& operator=(const WindowTimer&) = delete;

  void Set(unsigned id, uint32_t intervalMs);
  void Kill(unsigned id);
  bool IsSet(unsigned id) const;

  void OnTimer(unsigned id) override;

 private:
  std::function<void(unsigned)> onTimer_;
};

}  // namespace zelp
