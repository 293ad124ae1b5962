// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/ui/dialerhelp.h"

#include <utility>

namespace zelp {
namespace {

DialerHelpHandler& Handler() {
  static DialerHelpHandler handler;
  return handler;
}

}  // namespace

void SetDialerHelpHandler(DialerHelpHandler handler) { Handler() = std::move(handler); }

void ShowDialerHelp(uint32_t data, unsigned command) {
  // A copy: the handler may replace itself while it runs (a help window that ends the program).
  DialerHelpHandler handler = Handler();
  if (handler) handler(data, command);
}

}  // namespace zelp
