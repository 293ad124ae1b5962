// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The user interface's share of a long wait on a host serial device. A wait for a modem's reply
// may last seconds: so the drivers call the pump installed here at least every
// kCommPumpIntervalMs of host time while they wait, and the program paints and takes input
// meanwhile. A read never pumps: a reader driven by the port's events (the Dial dialog's modem
// line) must not find the event loop run from inside its own read. The pump is never entered
// twice at once. Simulated ports do not pump: their waits run on the program's clock.
#pragma once

#include <cstdint>
#include <functional>

namespace zelp {

constexpr int64_t kCommPumpIntervalMs = 100;

// An empty function removes the pump.
void SetCommWaitPump(std::function<void()> pump);
// Runs the pump when kCommPumpIntervalMs have passed since it last ran.
void PumpCommWaitIfDue();
// Milliseconds a wait may block before it must give the pump its turn (kCommPumpIntervalMs, or
// no limit, -1, while there is no pump).
int64_t CommWaitSliceMs();

}  // namespace zelp
