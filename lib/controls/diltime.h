// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MDilTime (window class ZELPDILTIME): the time of day as "%T %p", or "%T" when that does not
// fit. Checked every second while visible, repainted only when the hour or minute changes.
// A double click starts the date application.
#pragma once

#include "controls/dilclockpanel.h"

namespace zelp {

class MDilTime : public MDilClockPanel {
  Q_OBJECT
 public:
  explicit MDilTime(QWidget* parent) : MDilClockPanel(parent) {}
  void Refresh() override;

 protected:
  void OnTick() override;
  void OnDoubleRelease() override;

 private:
  // Nothing shown yet: no time of day matches, so the first tick paints even at 00:00.
  int shownSecond_ = -1, shownMinute_ = -1, shownHour_ = -1;
};

}  // namespace zelp
