// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture for the controls: a fresh ZELP root, a virtual clock that drives the tick count
// and the timers, a calendar that follows that clock from a fixed day, and the standard system
// colours read from a table so a test sees every read.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "caltime/calendarclock.h"
#include "controls/syscolor.h"
#include "platform/dospath.h"
#include "platform/testing/temproot.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "foundation/directorypaths.h"

namespace zelp {

class ControlsTest : public ::testing::Test {
 protected:
  // Monday 3 January 1994; the clock starts at 15:07:00.
  static constexpr int64_t kStartMs = (15 * 3600 + 7 * 60) * 1000LL;

  void SetUp() override {
    root_.emplace();
    ForgetDirectoryPaths();
    StartClock(kStartMs);
    SetCalendarSource([this] { return Calendar(); });
    ClearSysColorCache();
  }

  void TearDown() override {
    SetCalendarSource({});
    SetClock(nullptr);
    clock_.reset();
    ClearSysColorCache();
    root_.reset();
    ForgetDirectoryPaths();
  }

  void StartClock(int64_t msOfDay) {
    SetClock(nullptr);
    clock_ = std::make_unique<VirtualClock>(msOfDay);
    SetClock(clock_.get());
    startMsOfDay_ = msOfDay;
  }

  // The calendar moves with the virtual clock: the day turns when the clock passes midnight.
  LocalCalendarTime Calendar() const {
    int64_t ms = startMsOfDay_ + clock_->MonotonicMs();
    int days = int(ms / 86'400'000);
    int64_t of = ms % 86'400'000;
    LocalCalendarTime t;
    t.hour = int(of / 3'600'000);
    t.minute = int(of / 60'000 % 60);
    t.second = int(of / 1000 % 60);
    t.day = 3 + days;  // stays within January for these tests
    t.month = 1;
    t.year = 1994;
    t.zoneSecondsWest = 5 * 3600;
    return t;
  }

  void Advance(int64_t ms) {
    clock_->Advance(ms);
    QCoreApplication::processEvents();
  }

  std::optional<testing::TempRoot> root_;
  std::unique_ptr<VirtualClock> clock_;
  int64_t startMsOfDay_ = 0;
};

}  // namespace zelp
