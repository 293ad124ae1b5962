// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The status word a DDE server acknowledges an execute with, as Execute returns it on the bus:
// the fAck bit (32768) for a positive acknowledgement, 0 for a negative one.
#pragma once

namespace zelp {

constexpr unsigned kDdeAckPositive = 0x8000;
constexpr unsigned kDdeAckNegative = 0;

}  // namespace zelp
