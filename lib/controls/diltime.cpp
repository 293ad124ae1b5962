// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/diltime.h"

#include "controls/dateapplication.h"

namespace zelp {

// Formats the time of day and remembers what was shown for the next tick to compare. The hour
// counts too: a panel hidden from 10:59 to 11:59 sees the same minute.
void MDilTime::Refresh() {
  AbsTime now;
  shownSecond_ = now.second;
  shownMinute_ = now.minute;
  shownHour_ = now.hour;
  SetText(TimePanelText(now, Measure()));
}

void MDilTime::OnTick() {
  AbsTime now;
  if (now.minute != shownMinute_ || now.hour != shownHour_) Refresh();
}

void MDilTime::OnDoubleRelease() { StartDateApplication(); }

}  // namespace zelp
