// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/doublerelease.h"

#include <QGuiApplication>
#include <QStyleHints>

#include "platform/tickclock.h"

namespace zelp {
namespace {
// Decides whether two releases are close enough to be a double one, using the desktop's interval,
// or 500 ms while no application object exists.
constexpr int kStandardDoubleClickMs = 500;
}  // namespace

int GetDoubleClickTime() {
  return qGuiApp ? QGuiApplication::styleHints()->mouseDoubleClickInterval()
                 : kStandardDoubleClickMs;
}

DoubleRelease::DoubleRelease() : lastRelease_(ReadTickCount()) {}

bool DoubleRelease::Release() {
  // The comparison is strict, and it must come before the new release is recorded or the span
  // would be about zero.
  bool isDouble = TicksSince(lastRelease_) * kMsPerTick <
                  static_cast<uint32_t>(GetDoubleClickTime());
  lastRelease_ = ReadTickCount();
  return isDouble;
}

}  // namespace zelp
