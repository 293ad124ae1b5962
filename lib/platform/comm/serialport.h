// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A host serial device (or any tty: USB and ACM modems, ptys from socat or ser2net) as a comm
// port. Opening takes the UUCP lock, an flock and TIOCEXCL, so a device in use elsewhere is
// refused rather than shared; the device's termios settings found at open are put back on close.
// Received bytes move from the device into a receive queue of the size OpenComm was given, as
// much as fits in one read; COMSTAT counts them with what the device held at the last read that
// left room in the queue (bytes that arrived since are counted once the queue has been read
// empty, which a refill follows). All I/O is non-blocking; WaitForInput blocks in poll(2).
#pragma once

#include <memory>
#include <string>
#include <termios.h>

#include "platform/comm/commport.h"
#include "platform/comm/portlock.h"
#include "platform/comm/receivequeue.h"

namespace zelp {

// Why the device refused us and what to do: the group that owns it (dialout when it belongs to
// root) and the command that adds the user to it.
std::string PermissionProblem(const std::string& devicePath);

class SerialPort : public CommPort {
 public:
  // Opens the device with a receive queue of inQueue bytes; on failure returns null with an IE_
  // code and the reason in words.
  static std::unique_ptr<SerialPort> Open(const std::string& devicePath, uint16_t inQueue,
                                          int& error, std::string& problem);
  ~SerialPort() override;

  DCB InitialState() override;
  int ApplyState(const DCB& dcb) override;
  int Write(const uint8_t* bytes, int count) override;
  int Read(uint8_t* bytes, int count) override;
  uint16_t TakeErrors(COMSTAT* status) override;
  int Flush(int queue) override;
  long Escape(int function) override;
  int WaitForInput(int64_t timeoutMs) override;
  int InputDescriptor() const override { return fd_; }
  int Close() override;

 private:
  SerialPort(int fd, termios saved, UucpLock&& lock, uint16_t inQueue);
  size_t Fill();
  void DropReceived();
  int DeviceBacklog();
  int OutputQueued();
  bool CtsLow();
  uint16_t LineErrors();
  bool SetModemLine(int line, bool high);

  int fd_;
  termios saved_;
  UucpLock lock_;
  ReceiveQueue queue_;
  // Bytes the device held at the last look, less those read since: nobody else reads the device,
  // so it holds at least this many. Not known after a read that filled the queue's whole room.
  int backlog_ = 0;
  bool backlogKnown_ = true;
  // Only this program writes to the device: once its output queue was seen empty it stays empty
  // until the next write.
  bool outputKnownEmpty_ = false;
  bool countersSupported_ = false;
  uint16_t errors_ = 0;
  bool ctsFlow_ = false;
  struct Counts {
    int frame = 0, overrun = 0, parity = 0, brk = 0, bufOverrun = 0;
  } counts_;
};

}  // namespace zelp
