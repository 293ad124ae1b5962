// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/diltimer.h"

#include "platform/tickclock.h"

namespace zelp {

// Shows the time elapsed since a start tick. Stopping only records the moment and ends the ticks;
// resuming moves the start forward, so no separate total is kept.
void MDilTimer::OnCreate(std::string_view creationText) {
  MDilPanel::OnCreate(creationText);
  Reset();
  SetTextColor(Rgb(0, 0, 255));
  Timer().Set(kClockPanelTimer, kClockPanelIntervalMs);
}

void MDilTimer::Refresh() { SetText(TimerPanelText(TicksSince(start_), Measure())); }

void MDilTimer::Reset() {
  stoppedAt_ = 0;
  start_ = ReadTickCount();
  Refresh();
  Timer().Set(kClockPanelTimer, kClockPanelIntervalMs);
}

void MDilTimer::Stop() {
  stoppedAt_ = ReadTickCount();
  Timer().Kill(kClockPanelTimer);
}

void MDilTimer::Resume() {
  // Started at 1000, stopped at 1200 and resumed at 1500, the start becomes 1300 and the panel
  // continues from 200 ticks.
  start_ = start_ + (ReadTickCount() - stoppedAt_);
  stoppedAt_ = 0;
  Refresh();
  Timer().Set(kClockPanelTimer, kClockPanelIntervalMs);
}

}  // namespace zelp
