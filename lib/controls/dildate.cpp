// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dildate.h"

#include "controls/dateapplication.h"

namespace zelp {

// Formats today's date and remembers its day, month and year, so that a tick only compares three
// numbers. They start at 0, which no date matches, so the first tick paints.
void MDilDate::Refresh() {
  AbsTime now;
  shownDay_ = now.day;
  shownMonth_ = now.month;
  shownYear_ = now.year;
  SetText(DatePanelText(now, Measure()));
}

void MDilDate::OnTick() {
  AbsTime now;
  if (now.day != shownDay_ || now.month != shownMonth_ || now.year != shownYear_) Refresh();
}

void MDilDate::OnDoubleRelease() { StartDateApplication(); }

}  // namespace zelp
