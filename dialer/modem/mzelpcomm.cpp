// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/mzelpcomm.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "dialer/modem/porthandover.h"
#include "foundation/inisection.h"
#include "platform/comm/comm.h"
#include "platform/tickclock.h"

namespace zelp {

namespace {

// The speeds the field-by-field setup knows; anything else is set up as 2400.
struct SpeedIndex {
  int32_t rate;
  uint16_t index;
};
constexpr SpeedIndex kSetupSpeeds[] = {
    {110, CBR_110},       {300, CBR_300},     {600, CBR_600},     {1200, CBR_1200},
    {2400, CBR_2400},     {4800, CBR_4800},   {9600, CBR_9600},   {14400, CBR_14400},
    {19200, CBR_19200},   {38400, CBR_38400}, {56000, CBR_56000}, {128000, CBR_128000},
    {256000, CBR_256000},
};

// A rate of 57600 is not in the table and gives CBR_2400. The definition string in ConfigurePort
// carries the rate as given instead.
uint16_t SetupSpeedIndex(int32_t rate) {
  for (const SpeedIndex& s : kSetupSpeeds)
    if (s.rate == rate) return s.index;
  return CBR_2400;
}

// Milliseconds from now until the tick count reaches `tick` (which may lie past midnight).
int64_t MsUntilTick(uint64_t tick) {
  // There are 182 ticks in ten seconds, and the division rounds up so that the tick has really
  // begun: tick 1 gives 10181 / 182 = 55 ms, tick 182 gives 10000 ms. Whole days are added
  // separately. The result is zero or negative for a tick already reached.
  uint64_t day = tick / kTicksPerDay;
  int64_t due = day * kMsPerDay + static_cast<int64_t>(((tick % kTicksPerDay) * 10000 + 181) / 182);
  return due - CurrentClock().LocalMsOfDay();
}

}  // namespace

const MClass MZelpComm::classMZelpComm{"MZelpComm", sizeof(MZelpComm), nullptr,
                                       &MObject::classMObject};

const MClass& MZelpComm::GetClass() const { return classMZelpComm; }

// The port is not opened here; the first operation that needs it does so through OpenIfClosed.
MZelpComm::MZelpComm(int16_t portNumber, int32_t baudRate, PortHandover* ports)
    : portNumber_(portNumber), baudRate_(baudRate), ports_(ports), traceLines_(MakeRef<MArray>()) {}

MZelpComm::~MZelpComm() {
  // Closing comes before saving because Close adds trace lines of its own, which would otherwise
  // be missing from the file.
  if (open_) Close();
  if (trace_) SaveTrace();
  if (ports_) ports_->Release(this);
}

void MZelpComm::SaveTrace() {
  WriteSectionList(MString("zelpcomm.out"), MString("ZELPComm"), "", *traceLines_);
}

void MZelpComm::Trace(const char* format, ...) {
  if (!trace_) return;
  // A chatty device must not fill the array to its limit: the last line says the trace stopped.
  const int count = traceLines_->GetCount();
  if (count >= kTraceLineLimit) return;
  // The last free slot takes the notice instead of the caller's line, and from then on the check
  // above returns at once.
  if (count == kTraceLineLimit - 1) {
    traceLines_->Add(MakeRef<MString>(std::string_view(kTraceStoppedLine)));
    return;
  }
  va_list args, again;
  va_start(args, format);
  // Measuring the length uses up args, so the second pass that writes the text needs its own copy.
  va_copy(again, args);
  int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  // One extra byte holds the terminator. A negative length, which means the format failed, counts
  // as 0 and leaves room for an empty line.
  std::vector<char> text(static_cast<size_t>(length > 0 ? length : 0) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  const size_t kept = std::min<size_t>(text.size() - 1, kTraceLineLength);
  traceLines_->Add(MakeRef<MString>(std::string_view(text.data(), kept)));
}

// Returns 1 only when this call opened the port. A port already open also gives 0 and is left
// alone, which is why the other methods go through OpenIfClosed.
int MZelpComm::Open() {
  if (open_) {
    Trace("Attempt to reopen comm port");
    return 0;
  }
  if (shut_) {
    Trace("Attempt to open a port shut for good");
    return 0;
  }
  if (portNumber_ < 1) {
    Trace("Invalid port id: %d", portNumber_);
    openProblem_ = "No port is chosen: pick one in Modem Settings.";
    return 0;
  }
  // The claim has to come before OpenComm, as the port may still be held. A failed open keeps it;
  // Shut and the destructor release it.
  if (ports_) ports_->Claim(portNumber_, this);  // a call watcher lets the port go first
  char device[16];
  std::snprintf(device, sizeof device, "COM%d", portNumber_);
  portId_ = static_cast<int16_t>(OpenComm(device, kQueueSize, kQueueSize));
  if (portId_ < 0) {
    Trace("OpenComm failed");
    openProblem_ = LastOpenProblem();
    if (!openProblem_.empty()) Trace("%s", openProblem_.c_str());
    return 0;
  }
  openProblem_.clear();
  Trace("Comm port opened:%d id:%d", portNumber_, portId_);
  // Set before the setup, whose failures are only traced: the port then stays open with the
  // settings it has.
  open_ = 1;
  ConfigurePort();
  return open_;
}

int MZelpComm::ConfigurePort() {
  // Cleared first so that Close can't put back settings saved from an earlier opening when
  // GetCommState fails this time.
  savedStateValid_ = 0;
  if (GetCommState(portId_, &portState_) < 0) {
    Trace("GetCommState failed");
  } else {
    savedState_ = portState_;
    savedStateValid_ = 1;
  }
  // The fields are tried first unless the owner asked for the string; when the port refuses them,
  // the string is used after all, for example "COM2:2400,n,8,1".
  if (!buildString_ && SetUpFieldByField()) return 1;
  char definition[48];
  std::snprintf(definition, sizeof definition, "COM%d:%ld,n,8,1", portNumber_,
                static_cast<long>(baudRate_));
  Trace("BuildDCB %s", definition);
  BuildCommDCB(definition, &portState_);
  portState_.Id = static_cast<uint8_t>(portId_);
  if (SetCommState(&portState_) < 0) Trace("SetCommState 2 failed");
  return 1;
}

// Hardware handshake on CTS/DSR out and DTR/RTS in, no XON/XOFF. 1 when the port took it.
int MZelpComm::SetUpFieldByField() {
  DCB& s = portState_;
  s.Id = static_cast<uint8_t>(portId_);  // also when GetCommState failed and left it unset
  s.BaudRate = SetupSpeedIndex(baudRate_);
  s.ByteSize = 8;
  s.Parity = NOPARITY;
  s.StopBits = ONESTOPBIT;
  s.RlsTimeout = 0;
  s.CtsTimeout = 30;
  s.DsrTimeout = 30;
  s.fBinary = s.fParity = s.fOutxCtsFlow = s.fOutxDsrFlow = s.fDtrflow = s.fRtsflow = 1;
  s.fRtsDisable = s.fDtrDisable = s.fOutX = s.fInX = s.fPeChar = s.fNull = s.fChEvt = 0;
  // These characters and limits have no effect while fOutX and fInX are 0.
  s.XonChar = 0x11;
  s.XoffChar = 0x13;
  s.XonLim = 100;
  s.XoffLim = 100;
  s.PeChar = s.EofChar = s.EvtChar = 0;
  s.TxDelay = 0;
  if (SetCommState(&portState_) == 0) return 1;
  Trace("SetCommState 1 failed");
  // The refused values are dropped, so the string setup starts from the saved state and not from
  // them.
  portState_ = savedState_;
  return 0;
}

int MZelpComm::WriteBuffer(const char* bytes, uint16_t length) {
  if (length == 0) return 1;
  if (!OpenIfClosed()) {
    Trace("WriteBuffer::Attempt to write to unopened comm port");
    return 0;
  }
  // A text longer than the transmit queue is refused whole, so no part of a command goes out.
  if (length > kQueueSize) {
    Trace("WriteBuffer overflow");
    return 0;
  }
  if (WriteComm(portId_, bytes, length) == length) {
    Trace("WriteBuffer=\"%.*s\"", static_cast<int>(length), bytes);
    return 1;
  }
  Trace("WriteBuffer failure %d", CheckError());
  return 0;
}

int MZelpComm::WriteLine(const char* text) {
  std::string_view line(text ? text : "");
  // Without this check the cast below would wrap: 65537 characters would become a length of 1 and
  // send a single byte.
  if (line.size() > 0xFFFF) return WriteBuffer(text, 0xFFFF);  // refused as an overflow
  if (!WriteBuffer(line.data(), static_cast<uint16_t>(line.size()))) return 0;
  return WriteByte(13);
}

int MZelpComm::WriteByte(uint8_t byte) {
  if (!OpenIfClosed()) {
    Trace("WriteByte::Attempt to write to unopened comm port");
    return 0;
  }
  if (WriteComm(portId_, &byte, 1) == 1) {
    Trace("WriteByte=0x%.4X %c", byte, byte);
    return 1;
  }
  Trace("WriteByte failure %d", CheckError());
  return 0;
}

// A 0 can mean no byte waiting, a port that won't open or a failed read. ReadLine tells them apart
// by open_ and by the time passed.
int MZelpComm::ReadByte(char* place) {
  if (!OpenIfClosed()) {
    Trace("ReadByte::Attempt to read from unopened comm port");
    return 0;
  }
  if (InputQueueEmpty()) return 0;
  if (ReadComm(portId_, place, 1) == 1) return 1;
  Trace("ReadByte failure %d", CheckError());
  return 0;
}

void MZelpComm::WaitForInputWithin(uint32_t startTick, int32_t limitMs) {
  // The limit is passed once TicksSince(startTick) * 55 > limitMs, that is after this many ticks:
  uint32_t limitTicks = static_cast<uint32_t>(limitMs / kMsPerTick + 1);
  uint32_t elapsed = TicksSince(startTick);
  if (elapsed >= limitTicks) return;
  // Added in 64 bits, so the end may lie past midnight without wrapping; MsUntilTick takes care of
  // the day.
  uint64_t endTick = static_cast<uint64_t>(ReadTickCount()) + (limitTicks - elapsed);
  // A clock set back meanwhile must not stretch one wait: re-check at least every limit.
  int64_t wait = std::clamp<int64_t>(MsUntilTick(endTick), 1, limitMs + kMsPerTick);
  // A port that is not open has nothing to wait on: the time passes all the same.
  if (WaitForCommInput(portId_, wait) < 0 && open_) CurrentClock().SleepMs(wait);
}

int MZelpComm::ReadLine(char* buffer, uint16_t capacity) {
  uint32_t start = ReadTickCount();
  if (capacity == 0) return 0;
  buffer[0] = '\0';
  if (!OpenIfClosed()) return 0;
  // The first byte is not waited for: with nothing in the queue the call returns 0 at once, and
  // the caller has to try again.
  if (InputQueueEmpty()) return 0;
  int index = 0;
  // One place is kept for the terminator. A longer line is returned in pieces, the rest staying in
  // the queue for the next call.
  while (index < capacity - 1) {
    if (!ReadByte(&buffer[index])) {
      if (!open_) break;  // closed during the wait: the line ends with what came
      if (TicksSince(start) * kMsPerTick <= static_cast<uint32_t>(kLineSilenceMs)) {
        WaitForInputWithin(start, kLineSilenceMs);
        continue;
      }
      break;
    }
    buffer[index + 1] = '\0';
    char byte = buffer[index];
    if (byte == 10) {
      buffer[index] = '\0';
      Trace("ReadLine=\"%s\"", buffer);
      return index;
    }
    // A carriage return is blanked without moving index, so the next byte overwrites it: "OK", CR,
    // LF returns "OK" with length 2, and a bare CR, LF returns 0.
    if (byte == 13) {
      buffer[index] = '\0';
    } else {
      ++index;
    }
    // The silence is counted from the latest byte, so a slow line may take longer than
    // kLineSilenceMs in all.
    start = ReadTickCount();
  }
  if (index > 0) Trace("ReadLine=\"%s\"", buffer);
  return index;
}

int MZelpComm::ReadAvailable(char* buffer, int capacity) {
  // Unlike the other reads, this one doesn't open a closed port.
  if (!open_ || capacity <= 0) return 0;
  const int got = ReadComm(portId_, buffer, capacity);
  lastError_ = static_cast<int16_t>(GetCommError(portId_, nullptr));
  // Only a device failure discards the result; after other errors the bytes that did arrive are
  // still handed over.
  if (lastError_ & CE_IOE) {
    Trace("ReadAvailable: the device failed or hung up");
    return -1;
  }
  return got < 0 ? -got : got;  // a failed read still hands back what it had read
}

int MZelpComm::InputDescriptor() const { return open_ ? CommInputDescriptor(portId_) : -1; }

MString MZelpComm::ReadReplyLine() {
  char line[256];
  int length = ReadLine(line, sizeof line);
  return MString(std::string_view(line, static_cast<size_t>(length)));
}

int MZelpComm::InputQueueEmpty() {
  // A port that can't be opened gives 0, the same as a queue with bytes in it, so callers make
  // sure it is open first.
  if (!OpenIfClosed()) return 0;
  COMSTAT status{};
  lastError_ = static_cast<int16_t>(GetCommError(portId_, &status));
  return status.cbInQue == 0;
}

int MZelpComm::OutputQueueEmpty() {
  if (!OpenIfClosed()) return 0;
  COMSTAT status{};
  lastError_ = static_cast<int16_t>(GetCommError(portId_, &status));
  return status.cbOutQue == 0;
}

int MZelpComm::FlushInput() {
  if (!OpenIfClosed()) return 0;
  if (InputQueueEmpty()) return 1;
  CheckError();
  // Queue 1 is the receive queue and 0, used in FlushOutput, the transmit queue. What waits there
  // is thrown away.
  return FlushComm(portId_, 1) == 0;
}

int MZelpComm::FlushOutput() {
  if (!OpenIfClosed()) return 0;
  if (OutputQueueEmpty()) return 1;
  CheckError();
  return FlushComm(portId_, 0) == 0;
}

int MZelpComm::DropLine() {
  if (!OpenIfClosed()) return 0;
  CheckError();
  if (EscapeCommFunction(portId_, CLRDTR) == 0) {
    Trace("line dropped");
    return 1;
  }
  Trace("CLRDTR failed");
  return 0;
}

int MZelpComm::Close() {
  if (!open_) {
    Trace("Attempt to close unopened comm port");
    return 1;
  }
  // open_ must still be set here: FlushOutput goes through OpenIfClosed and would otherwise open
  // the port again. Unsent bytes are discarded before the saved settings are put back.
  FlushOutput();
  CheckError();
  if (savedStateValid_) {
    if (SetCommState(&savedState_) < 0) Trace("ResetCommState failed");
    savedStateValid_ = 0;
  }
  CheckError();
  lastError_ = static_cast<int16_t>(CloseComm(portId_));
  if (lastError_ < 0) {
    Trace("CloseComm failure %d", lastError_);
  } else {
    Trace("comm port closed");
  }
  open_ = 0;
  portId_ = -1;  // the id may go to another port opened after this one
  return 1;
}

void MZelpComm::Shut() {
  // Set before closing, so that a read under way can't reopen the port on its next byte; ReadLine
  // then sees open_ at 0 and ends. The claim is released last, when the device is already free.
  shut_ = true;
  if (open_) Close();
  if (ports_) ports_->Release(this);
}

int MZelpComm::CheckError() {
  lastError_ = static_cast<int16_t>(GetCommError(portId_, nullptr));
  if (lastError_ != 0) Trace("MZelpComm err: %d", lastError_);
  return lastError_;
}

}  // namespace zelp
