// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MDilTimer (window class ZELPDILTIMER): the duration of the call being placed, in blue, from
// the tick count (one midnight between start and now is corrected). The dialing code drives it:
// Reset and Stop when an attempt begins (a zero that stands still), Resume once the modem took
// the dial command. A double click restarts it. Stopped, it does not tick at all.
#pragma once

#include <cstdint>

#include "controls/dilclockpanel.h"

namespace zelp {

class MDilTimer : public MDilClockPanel {
  Q_OBJECT
 public:
  explicit MDilTimer(QWidget* parent) : MDilClockPanel(parent) {}

  // WM_CREATE: the panel's handling, Reset, blue text, the one-second timer.
  void OnCreate(std::string_view creationText) override;
  void Refresh() override;

  void Reset();
  void Stop();
  // Adds the stopped span to the start (no midnight correction); presumes a Stop before it.
  void Resume();

  uint32_t StartTicks() const { return start_; }
  uint32_t StoppedAt() const { return stoppedAt_; }

 protected:
  void OnTick() override { Refresh(); }
  void OnDoubleRelease() override { Reset(); }

 private:
  uint32_t start_ = 0;
  uint32_t stoppedAt_ = 0;  // 0 while it runs
};

}  // namespace zelp
