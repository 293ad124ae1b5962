// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the date, time and call-timer panels add to MDilPanel in common: a one-second timer (id 1)
// on the program's clock, the measure that tells whether a text fits the text rectangle in the
// parent's font, the settings-change handling and the double release. A tick does nothing while
// no part of the panel is visible.
#pragma once

#include <string>

#include "controls/clockpaneltext.h"
#include "controls/dilpanel.h"
#include "controls/doublerelease.h"

namespace zelp {

constexpr unsigned kClockPanelTimer = 1;
constexpr uint32_t kClockPanelIntervalMs = 1000;

class MDilClockPanel : public MDilPanel {
  Q_OBJECT
 public:
  explicit MDilClockPanel(QWidget* parent) : MDilPanel(parent) {}

  // WM_CREATE: the panel's handling, then the one-second timer.
  void OnCreate(std::string_view creationText) override;
  // WM_WININICHANGE: no section, or "intl" in any case, refreshes the panel.
  void OnWinIniChange(const char* section);
  virtual void Refresh() = 0;

 protected:
  void OnTimer(unsigned id) override;
  virtual void OnTick() = 0;
  virtual void OnDoubleRelease() = 0;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // The text's extent in the parent's font is within the text rectangle's width.
  TextFits Measure() const;

 private:
  DoubleRelease release_;
};

}  // namespace zelp
