// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The double release of the date, time and call-timer panels: a left-button release that comes
// within the double-click time of the previous one (or of the panel's creation), measured on the
// tick count, so a third quick release counts again against the second.
#pragma once

#include <cstdint>

namespace zelp {

class DoubleRelease {
 public:
  DoubleRelease();  // the first release is measured from now
  // Records a release now; true when it is a double release.
  bool Release();

 private:
  uint32_t lastRelease_;
};

// GetDoubleClickTime: the desktop's double-click interval in milliseconds.
int GetDoubleClickTime();

}  // namespace zelp
