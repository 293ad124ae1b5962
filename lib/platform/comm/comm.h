// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The comm functions: COM1 to COM9 opened by name, each mapped by the ZELP root's
// dosdevices/com1 ... com9 to a host serial device or to the simulated modem. Nothing here blocks
// except WaitForCommInput, which waits in poll(2) (or lets a VirtualClock run to the simulated
// modem's next reply); a port in use by any other program fails to open with IE_OPEN, and
// LastOpenProblem() says why an open failed, in words fit for a trace.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/comm/dcb.h"

namespace zelp {

// "COM1" ... "COM9" (a final ':' allowed, any case). Returns the port id (0 for COM1 ... 8 for
// COM9) or an IE_ code: IE_BADID no such port or mapping, IE_OPEN already open here or in use by
// another program, IE_HARDWARE the device is missing, refused or not a serial device. inQueue is
// the size of a host device's receive queue (0 counts as 1); the simulated modem queues its own.
int OpenComm(std::string_view device, uint16_t inQueue, uint16_t outQueue);
int CloseComm(int id);

// 0 on success, an IE_ code otherwise; SetCommState finds the port by dcb->Id.
int GetCommState(int id, DCB* dcb);
int SetCommState(const DCB* dcb);

// Bytes written or read; a failure gives the negative count done and an error bit to read.
int WriteComm(int id, const void* bytes, int count);
int ReadComm(int id, void* bytes, int count);

// The port's error word (cleared by the call), CE_MODE for a port id not open; status may be null.
int GetCommError(int id, COMSTAT* status);

// queue 0 = transmit, 1 = receive; 0 on success.
int FlushComm(int id, int queue);
long EscapeCommFunction(int id, int function);

// 1 as soon as received bytes wait, 0 after timeoutMs of CurrentClock() without any, IE_NOPEN
// for a port id not open.
int WaitForCommInput(int id, int64_t timeoutMs);

// The descriptor to poll(2) for the port's input (an event loop's socket notifier), -1 for the
// simulated modem and for a port id not open. Bytes already in the receive queue do not show
// on it: read the port empty before waiting on it.
int CommInputDescriptor(int id);

// Why the last failed OpenComm failed (the device, what refused it, who holds it); "" after a
// successful open.
std::string LastOpenProblem();

}  // namespace zelp
