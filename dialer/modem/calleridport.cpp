// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/calleridport.h"

#include <algorithm>

#include "platform/comm/comm.h"

namespace zelp {
namespace {

constexpr int kResultOk = 0;
// A device that wakes the watcher this often in a row with nothing to read has gone (a pty
// whose other side closed, a USB modem pulled out): poll(2) reports it readable for ever.
constexpr int kEmptyWakesOfAVanishedDevice = 3;
// A modem answers a command at once; a device that does not is not waited for long.
constexpr int16_t kStartReplyTimeoutMs = 1000;

}  // namespace

std::string SwitchCallerIdOn(MModem& modem, std::string_view remembered) {
  const bool known = std::find(std::begin(kCallerIdCommands), std::end(kCallerIdCommands),
                               remembered) != std::end(kCallerIdCommands);
  if (known && modem.SendCommand(std::string(remembered).c_str()) == kResultOk)
    return std::string(remembered);
  for (std::string_view command : kCallerIdCommands) {
    if (known && command == remembered) continue;
    modem.Trace("caller ID: trying AT%.*s", static_cast<int>(command.size()), command.data());
    if (modem.SendCommand(std::string(command).c_str()) == kResultOk) return std::string(command);
  }
  return "";
}

CallerIdPort::CallerIdPort(const ModemSettings& settings)
    : modem_(std::make_unique<MModem>(settings.port, settings.BaudRate())) {
  modem_->SetBuildString(settings.buildDcb);
  modem_->SetTracing(settings.debug);
}

bool CallerIdPort::Start(std::string_view remembered) {
  lost_ = false;
  emptyWakes_ = 0;
  problem_.clear();
  if (!modem_->IsOpen() && !modem_->Open()) {
    problem_ = LastOpenProblem();
    if (problem_.empty()) problem_ = "COM" + std::to_string(modem_->PortNumber()) + " did not open";
    modem_->Trace("call watch: %s", problem_.c_str());
    return false;
  }
  modem_->Trace("call watch: watching COM%d", modem_->PortNumber());
  // Results in words and no echo, so that RING and the caller ID lines read as they are. The
  // program waits meanwhile: a modem that does not answer this is asked nothing more.
  modem_->SetReplyTimeout(kStartReplyTimeoutMs);
  const int answer = modem_->SendCommand("E0V1");
  callerIdCommand_.clear();
  if (answer == -1) {
    modem_->Trace("call watch: the modem does not answer (RING only)");
    silent_ = true;
    return true;
  }
  silent_ = false;
  callerIdCommand_ = SwitchCallerIdOn(*modem_, remembered);
  if (callerIdCommand_.empty()) modem_->Trace("call watch: no caller ID (RING only)");
  else modem_->Trace("call watch: caller ID on with AT%s", callerIdCommand_.c_str());
  return true;
}

std::vector<CallEvent> CallerIdPort::Stop() {
  if (modem_->IsOpen()) {
    modem_->Close();
    modem_->Trace("call watch: COM%d let go", modem_->PortNumber());
  }
  return reader_.EndCall();  // nothing more can be heard of a call going on
}

std::vector<CallEvent> CallerIdPort::Read(int64_t nowMs, bool woken) {
  std::vector<CallEvent> events;
  if (!modem_->IsOpen()) return events;
  char buffer[MZelpComm::kQueueSize];
  int total = 0;
  while (true) {
    const int got = modem_->ReadAvailable(buffer, sizeof buffer);
    if (got < 0) {
      lost_ = true;
      break;
    }
    if (got == 0) break;
    total += got;
    std::vector<CallEvent> more =
        reader_.Feed(std::string_view(buffer, static_cast<size_t>(got)), nowMs);
    events.insert(events.end(), more.begin(), more.end());
  }
  if (woken && total == 0 && ++emptyWakes_ >= kEmptyWakesOfAVanishedDevice) lost_ = true;
  if (total > 0) emptyWakes_ = 0;
  if (lost_) {
    modem_->Trace("call watch: COM%d is gone", modem_->PortNumber());
    std::vector<CallEvent> ended = Stop();
    events.insert(events.end(), ended.begin(), ended.end());
  }
  return events;
}

}  // namespace zelp
