// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MZelpComm: the dialer's serial-port driver. One object owns one COM port, opens it on demand,
// configures it, writes command bytes, reads reply lines, drops DTR and puts the port's settings
// back when it closes. It never shows anything: every failure is a 0 result and a trace line,
// and the trace (when switched on) replaces section "ZELPComm" of "zelpcomm.out" when the object
// is destroyed. Waits sleep on the port (WaitForCommInput) but keep the tick-count rules exactly.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/marray.h"
#include "foundation/mobject.h"
#include "foundation/mstring.h"
#include "platform/comm/dcb.h"

namespace zelp {

class PortHandover;

class MZelpComm : public MObject {
 public:
  static const MClass classMZelpComm;
  static constexpr uint16_t kQueueSize = 256;  // receive and transmit queues, and the longest write
  static constexpr int32_t kLineSilenceMs = 500;  // a reply line ends after this much silence
  // The trace keeps at most this many lines, the last of them kTraceStoppedLine, each cut to
  // kTraceLineLength characters.
  static constexpr int kTraceLineLimit = MArray::kMaxCount;
  static constexpr size_t kTraceLineLength = 1024;
  static constexpr const char* kTraceStoppedLine =
      "Trace stopped: it has reached its limit of 16383 lines";

  // ports (null: no watcher to tell) is claimed for the port as it opens, until the object is shut
  // or destroyed (see porthandover.h); it must outlive the object.
  MZelpComm(int16_t portNumber, int32_t baudRate, PortHandover* ports = nullptr);
  MZelpComm(const MZelpComm&) = delete;
  MZelpComm& operator=(const MZelpComm&) = delete;
  ~MZelpComm() override;  // closes an open port, then saves the trace when tracing is on
  const MClass& GetClass() const override;

  // Set by the owner right after construction ("BuildDCB" and "Debug" settings).
  void SetBuildString(bool on) { buildString_ = on ? 1 : 0; }
  void SetTracing(bool on) { trace_ = on ? 1 : 0; }

  int Open();
  int ConfigurePort();
  int WriteBuffer(const char* bytes, uint16_t length);
  int WriteLine(const char* text);
  int WriteByte(uint8_t byte);
  int ReadByte(char* place);
  int ReadLine(char* buffer, uint16_t capacity);
  int InputQueueEmpty();
  int OutputQueueEmpty();
  int FlushInput();
  int FlushOutput();
  int DropLine();
  int Close();
  // Closes the port for good, as its owner ends: nothing opens it again (every operation that
  // would reopen it fails), and a wait or read under way on it returns at its next look, so the
  // port is free for another owner at once.
  void Shut();
  int CheckError();
  void Trace(const char* format, ...) __attribute__((format(printf, 2, 3)));

  // Whatever waits, up to capacity bytes, without waiting; the count, -1 when the device has
  // failed or hung up (it is gone: close it).
  int ReadAvailable(char* buffer, int capacity);
  // What to poll(2) for input, -1 for the simulated modem or a closed port.
  int InputDescriptor() const;

  // The modem layer's line reader: ReadLine into a 256-byte buffer, as a string.
  MString ReadReplyLine();

  int IsOpen() const { return open_; }
  // Why the last failed Open failed, the device behind the port and what to do included; ""
  // once an open succeeded.
  const std::string& OpenProblem() const { return openProblem_; }
  int LastError() const { return lastError_; }
  int16_t PortNumber() const { return portNumber_; }
  int32_t BaudRate() const { return baudRate_; }
  const DCB& PortState() const { return portState_; }
  const MArray& TraceLines() const { return *traceLines_; }

 protected:
  // Sleeps until input arrives or until the time since startTick, counted in ticks of 55 ms,
  // exceeds limitMs; returns at once when input waits. Callers re-check their own condition.
  void WaitForInputWithin(uint32_t startTick, int32_t limitMs);

 private:
  int OpenIfClosed() { return open_ ? 1 : Open(); }
  int SetUpFieldByField();
  void SaveTrace();

  int16_t open_ = 0;
  int16_t lastError_ = 0;
  DCB portState_{};
  int16_t savedStateValid_ = 0;
  int16_t buildString_ = 0;
  DCB savedState_{};
  int16_t portNumber_;
  int32_t baudRate_;
  int16_t portId_ = -1;
  int16_t trace_ = 0;
  PortHandover* ports_;
  bool shut_ = false;
  std::string openProblem_;
  MRef<MArray> traceLines_;
};

}  // namespace zelp
