// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A DCB expressed as termios settings and back: rate, data bits, parity, stop bits, RTS/CTS and
// XON/XOFF handshake, always raw (no echo, no line editing, no CR/LF changes) and CLOCAL, so that
// a modem without carrier neither blocks the open nor hangs up reads. DSR/DTR input handshake has
// no termios form on Linux and is left to the modem; rates without a B constant go through
// termios2 (SetExactRate).
#pragma once

#include <termios.h>

#include "platform/comm/dcb.h"

namespace zelp {

// B constant for a rate, or B0 when the rate needs SetExactRate.
speed_t SpeedConstantFor(long rate);
long RateForSpeedConstant(speed_t speed);

// Puts the DCB's settings into `tio` (raw mode included). 0 or an IE_ code.
int DcbToTermios(const DCB& dcb, termios& tio);
// The DCB a port with these settings reports (Id 0; fields without a termios form at their
// usual values).
DCB DcbFromTermios(const termios& tio);

// Sets any rate on an open tty through termios2 (BOTHER); 0 on success, -1 if the device refuses.
int SetExactRate(int fd, long rate);

}  // namespace zelp
