// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/simport.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/tickclock.h"

namespace zelp {

namespace {

// Backs the COM numbers 1 to 9 with simulated modems and lets one of them act as a comm port. Two
// process-wide tables, both indexed by COM number minus one, hold shared pointers: one for modems
// attached directly, one for modems kept along with the script they came from. Lookups check the
// number first and prefer the attached modem. A port passes its calls on to the modem it shares
// with a table, so closing the port drops one reference while the table's own keeps the modem and
// its settings alive.
std::array<std::shared_ptr<SimModem>, 9>& Modems() {
  static std::array<std::shared_ptr<SimModem>, 9> modems;
  return modems;
}

struct KeptModem {
  std::shared_ptr<SimModem> modem;
  std::string script;
};

std::array<KeptModem, 9>& KeptModems() {
  static std::array<KeptModem, 9> modems;
  return modems;
}

bool ValidPort(int portNumber) { return portNumber >= 1 && portNumber <= 9; }

}  // namespace

std::shared_ptr<SimModem> AttachSimModem(int portNumber) {
  if (!ValidPort(portNumber)) return nullptr;
  return Modems()[portNumber - 1] = std::make_shared<SimModem>();
}

void DetachSimModem(int portNumber) {
  if (!ValidPort(portNumber)) return;
  Modems()[portNumber - 1].reset();
  // The kept entry goes too, or SimModemOn would fall back to it and still report a modem here.
  KeptModems()[portNumber - 1] = {};
}

std::shared_ptr<SimModem> AttachedSimModem(int portNumber) {
  return ValidPort(portNumber) ? Modems()[portNumber - 1] : nullptr;
}

std::shared_ptr<SimModem> SimModemOn(int portNumber) {
  if (!ValidPort(portNumber)) return nullptr;
  if (auto attached = Modems()[portNumber - 1]) return attached;
  return KeptModems()[portNumber - 1].modem;
}

void KeepSimModem(int portNumber, std::shared_ptr<SimModem> modem, const std::string& script) {
  if (!ValidPort(portNumber)) return;
  KeptModems()[portNumber - 1] = modem ? KeptModem{std::move(modem), script} : KeptModem{};
}

std::shared_ptr<SimModem> KeptSimModem(int portNumber, const std::string& script) {
  if (!ValidPort(portNumber)) return nullptr;
  const KeptModem& kept = KeptModems()[portNumber - 1];
  // The whole script text must match, so an edited entry yields null even while the old modem is
  // still stored.
  return kept.modem && kept.script == script ? kept.modem : nullptr;
}

SimPort::SimPort(std::shared_ptr<SimModem> modem) : modem_(std::move(modem)) {
  state_.BaudRate = CBR_9600;
  state_.ByteSize = 8;
  state_.fBinary = 1;
  state_.XonChar = 0x11;
  state_.XoffChar = 0x13;
  modem_->SetDtr(true);
}

SimPort::~SimPort() { Close(); }

DCB SimPort::InitialState() { return state_; }

int SimPort::ApplyState(const DCB& dcb) {
  if (int problem = CheckDcb(dcb)) return problem;
  // Reached when CheckDcb has returned 0, so a refused DCB leaves the earlier state in place.
  state_ = dcb;
  return 0;
}

int SimPort::Write(const uint8_t* bytes, int count) {
  modem_->Receive(std::string_view(reinterpret_cast<const char*>(bytes), count));
  return count;
}

int SimPort::Read(uint8_t* bytes, int count) {
  std::string taken = modem_->TakeOutput(static_cast<size_t>(count));
  std::memcpy(bytes, taken.data(), taken.size());
  return static_cast<int>(taken.size());
}

uint16_t SimPort::TakeErrors(COMSTAT* status) {
  if (status != nullptr) {
    *status = {};
    // The field has 16 bits: 70000 pending bytes are reported as 65535, where a bare cast would
    // give 4464.
    status->cbInQue = static_cast<uint16_t>(std::min<size_t>(modem_->PendingBytes(), 0xFFFF));
  }
  return 0;
}

int SimPort::Flush(int queue) {
  if (queue == 1) modem_->DiscardPendingOutput();
  // Queue 0 succeeds with nothing to discard, because Write hands its bytes to the modem at once.
  return (queue == 0 || queue == 1) ? 0 : IE_BADID;
}

long SimPort::Escape(int function) {
  switch (function) {
    case SETDTR:
    case CLRDTR: modem_->SetDtr(function == SETDTR); return 0;
    case SETRTS:
    case CLRRTS:
    case SETXOFF:
    case SETXON:
    case RESETDEV: return 0;
    case GETMAXCOM: return 8;
    default: return -1;
  }
}

int SimPort::WaitForInput(int64_t timeoutMs) {
  Clock& clock = CurrentClock();
  int64_t deadline = clock.MonotonicMs() + timeoutMs;
  while (modem_->PendingBytes() == 0) {
    int64_t now = clock.MonotonicMs();
    if (now >= deadline) return 0;
    // Sleep to the modem's next byte or the deadline, whichever comes first: a virtual clock
    // jumps there, the host clock sleeps without using the processor.
    int64_t until = std::min(deadline, modem_->NextOutputDue().value_or(deadline));
    // At least 1 ms, since a modem due time at or before now would otherwise give a sleep of zero
    // or less and the loop might not advance a virtual clock.
    clock.SleepMs(std::max<int64_t>(until - now, 1));
  }
  return 1;
}

int SimPort::Close() {
  // After a first Close the pointer is null, so the destructor can call Close again without
  // effect.
  if (modem_) modem_->SetDtr(false);
  modem_.reset();
  return 0;
}

}  // namespace zelp
