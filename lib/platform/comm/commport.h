// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One open comm port as the comm functions see it, whatever is behind it: a host serial device
// (SerialPort) or the built-in simulated modem (SimPort). The comm functions own the DCB and the
// port id; a backend only applies settings, moves bytes and answers queue and line questions.
#pragma once

#include <cstdint>

#include "platform/comm/dcb.h"

namespace zelp {

class CommPort {
 public:
  virtual ~CommPort() = default;
  // The settings the port has right after opening.
  virtual DCB InitialState() = 0;
  // 0, or an IE_ code when the port cannot take the settings (the old ones then stay).
  virtual int ApplyState(const DCB& dcb) = 0;
  // Bytes accepted for sending / bytes taken from the receive queue; never blocks.
  virtual int Write(const uint8_t* bytes, int count) = 0;
  virtual int Read(uint8_t* bytes, int count) = 0;
  // Hands out and clears the error word (CE_ bits); fills the queue counts when asked.
  virtual uint16_t TakeErrors(COMSTAT* status) = 0;
  // 0 = transmit queue, 1 = receive queue; 0 on success.
  virtual int Flush(int queue) = 0;
  // EscapeCommFunction: 0 on success (GETMAXCOM answers its number), negative on failure.
  virtual long Escape(int function) = 0;
  // 1 when received bytes wait, 0 when timeoutMs of the program clock passed without any.
  virtual int WaitForInput(int64_t timeoutMs) = 0;
  // The file descriptor an event loop may poll for input, or -1 where there is none (the
  // simulated modem): the caller then asks WaitForInput or reads on a timer.
  virtual int InputDescriptor() const { return -1; }
  // Restores what opening changed and lets the device go; 0 on success.
  virtual int Close() = 0;
};

}  // namespace zelp
