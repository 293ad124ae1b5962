// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/calleridport.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/comm/comm.h"

namespace zelp {
namespace {

constexpr int kResultOk = 0;
// A device that wakes the watcher this often in a row with nothing to read has gone (a pty
// whose other side closed, a USB modem pulled out): poll(2) reports it readable for ever.
constexpr int kEmptyWakesOfAVanishedDevice = 3;
constexpr int16_t kStartReplyTimeoutMs = 1000;

}  // namespace

CallerIdSwitchOn::CallerIdSwitchOn(MModem& modem, std::string_view remembered)
    : modem_(modem),
      remembered_(remembered),
      known_(std::find(std::begin(kCallerIdCommands), std::end(kCallerIdCommands), remembered) !=
             std::end(kCallerIdCommands)) {}

std::optional<ChainCommand> CallerIdSwitchOn::First() {
  if (!known_) return TryNext();
  trying_ = remembered_;
  return ChainCommand{trying_};
}

std::optional<ChainCommand> CallerIdSwitchOn::Next(const ChainAnswer& answer) {
  if (answer.result == kResultOk) {
    found_ = trying_;
    return std::nullopt;
  }
  return TryNext();
}

std::optional<ChainCommand> CallerIdSwitchOn::TryNext() {
  while (next_ < std::size(kCallerIdCommands)) {
    const std::string_view command = kCallerIdCommands[next_++];
    if (known_ && command == remembered_) continue;
    modem_.Trace("caller ID: trying AT%.*s", static_cast<int>(command.size()), command.data());
    trying_ = std::string(command);
    return ChainCommand{trying_};
  }
  return std::nullopt;
}

std::string SwitchCallerIdOn(MModem& modem, std::string_view remembered) {
  CallerIdSwitchOn chain(modem, remembered);
  RunChain(modem, chain);
  return chain.Command();
}

// Results in words and no echo, so that RING and the caller ID lines read as they are; then caller
// ID. A modem that does not answer the first is asked nothing more.
class CallerIdPort::StartChain final : public CommandChain {
 public:
  StartChain(MModem& modem, std::string_view remembered) : switchOn_(modem, remembered) {}
  std::optional<ChainCommand> First() override { return ChainCommand{"E0V1"}; }
  std::optional<ChainCommand> Next(const ChainAnswer& answer) override {
    if (switching_) return switchOn_.Next(answer);
    if (answer.result == -1) {
      silent_ = true;
      return std::nullopt;
    }
    switching_ = true;
    return switchOn_.First();
  }
  bool Silent() const { return silent_; }
  const std::string& Command() const { return switchOn_.Command(); }

 private:
  CallerIdSwitchOn switchOn_;
  bool switching_ = false;
  bool silent_ = false;
};

CallerIdPort::CallerIdPort(const ModemSettings& settings)
    : modem_(std::make_unique<MModem>(settings.port, settings.BaudRate())) {
  modem_->SetBuildString(settings.buildDcb);
  modem_->SetTracing(settings.debug);
}

CallerIdPort::~CallerIdPort() = default;

bool CallerIdPort::Open() {
  sequencer_.reset();
  startDone_ = nullptr;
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
  // A modem answers a command at once; a device that does not is not waited for long.
  modem_->SetReplyTimeout(kStartReplyTimeoutMs);
  callerIdCommand_.clear();
  chain_.reset();
  return true;
}

bool CallerIdPort::Start(std::string_view remembered) {
  if (!Open()) return false;
  StartChain chain(*modem_, remembered);
  RunChain(*modem_, chain);
  Started(chain);
  return true;
}

bool CallerIdPort::BeginStart(std::string_view remembered, StartDone& done,
                              ModemLine::InputWatch* watch) {
  if (!Open()) return false;
  chain_ = std::make_unique<StartChain>(*modem_, remembered);
  sequencer_ = std::make_unique<CommandSequencer>(*modem_, watch);
  startDone_ = &done;
  sequencer_->Run(*chain_, *this);
  return true;
}

void CallerIdPort::InputReady() {
  if (Starting()) sequencer_->InputReady();
}

void CallerIdPort::ChainDone() {
  Started(*chain_);
  if (StartDone* done = std::exchange(startDone_, nullptr)) done->CallerIdStarted();
}

void CallerIdPort::Started(const StartChain& chain) {
  silent_ = chain.Silent();
  if (silent_) {
    modem_->Trace("call watch: the modem does not answer (RING only)");
    return;
  }
  callerIdCommand_ = chain.Command();
  if (callerIdCommand_.empty()) modem_->Trace("call watch: no caller ID (RING only)");
  else modem_->Trace("call watch: caller ID on with AT%s", callerIdCommand_.c_str());
}

std::vector<CallEvent> CallerIdPort::Stop() {
  if (sequencer_) sequencer_->Cancel();
  startDone_ = nullptr;
  if (modem_->IsOpen()) {
    modem_->Close();
    modem_->Trace("call watch: COM%d let go", modem_->PortNumber());
  }
  return reader_.EndCall();  // nothing more can be heard of a call going on
}

std::vector<CallEvent> CallerIdPort::Read(int64_t nowMs, bool woken) {
  std::vector<CallEvent> events;
  if (!modem_->IsOpen() || Starting()) return events;  // the start's talk reads its own answers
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
