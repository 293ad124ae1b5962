// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// System metrics (GetSystemMetrics). The desktop layer installs a provider that reads the screen
// and the widget style; without one (logic tests) the values are those of a 640 x 480 VGA screen.
#pragma once

#include <functional>

namespace zelp {

enum SystemMetric : int {
  SM_CXSCREEN = 0,
  SM_CYSCREEN = 1,
  SM_CXVSCROLL = 2,
  SM_CYCAPTION = 4,
  // The rectangle that holds every monitor of the desktop.
  SM_XVIRTUALSCREEN = 76,
  SM_YVIRTUALSCREEN = 77,
  SM_CXVIRTUALSCREEN = 78,
  SM_CYVIRTUALSCREEN = 79,
};

int GetSystemMetrics(int index);

// nullptr puts the built-in VGA values back.
void SetSystemMetricsProvider(std::function<int(int)> provider);

}  // namespace zelp
