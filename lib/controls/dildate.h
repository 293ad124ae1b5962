// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MDilDate (window class ZELPDILDATE): today's date in the long form of the international
// settings, shortened to fit. It formats and repaints only when the date changes (checked every
// second while visible), so midnight shows within a second, or at the first tick after the
// panel is exposed again. A double click starts the date application.
#pragma once

#include "controls/dilclockpanel.h"

namespace zelp {

class MDilDate : public MDilClockPanel {
  Q_OBJECT
 public:
  explicit MDilDate(QWidget* parent) : MDilClockPanel(parent) {}
  void Refresh() override;

 protected:
  void OnTick() override;
  void OnDoubleRelease() override;

 private:
  int shownDay_ = 0, shownMonth_ = 0, shownYear_ = 0;
};

}  // namespace zelp
