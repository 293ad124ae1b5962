// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/caltimeerror.h"

#include <utility>

namespace zelp {

namespace {
CalTimeErrorHook& Hook() {
  static CalTimeErrorHook hook;
  return hook;
}
}  // namespace

void SetCalTimeErrorHook(CalTimeErrorHook hook) { Hook() = std::move(hook); }

void ReportCalTimeError(int code, int32_t value) {
  if (Hook()) Hook()(code, value);
}

}  // namespace zelp
