// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Lets a dial a test asked for be placed before the test looks at it: the modem line writes the
// dial command only once the modem has answered the carriage return before it, or stayed silent
// a reply time-out, and the program runs meanwhile. step moves the program on a little (advances
// the virtual clock, runs the timers on the host clock, or runs the event loop).
#pragma once

#include <functional>

#include "dialer/modem/dialsession.h"
#include "dialer/modem/modemline.h"

namespace zelp {

// False when the dial is still being placed after limitSteps steps.
inline bool DialPlaced(const std::function<bool()>& placing, const std::function<void()>& step,
                       int limitSteps = 1000) {
  for (int steps = 0; placing() && steps < limitSteps; ++steps) step();
  return !placing();
}
inline bool DialPlaced(const DialSession& session, const std::function<void()>& step,
                       int limitSteps = 1000) {
  return DialPlaced([&] { return session.IsStarting(); }, step, limitSteps);
}
inline bool DialPlaced(const ModemLine& line, const std::function<void()>& step,
                       int limitSteps = 1000) {
  return DialPlaced([&] { return line.Placing(); }, step, limitSteps);
}

}  // namespace zelp
