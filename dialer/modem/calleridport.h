// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CallerIdPort: the COM port held open between dialogs to hear incoming calls. Start opens the port
// (an open like any other: the same locks, refused when another program holds it), switches the
// modem's caller ID reports on and keeps the command that worked; Read takes what waits without
// blocking and hands the bytes to a CallerIdReader. The owner waits on InputDescriptor (poll(2),
// an event loop's socket notifier), or, for the simulated modem that has none, on a timer. The
// program's way in, BeginStart, talks to the modem on the port's events and tells the owner when
// caller ID is on; only Start, the same talk waiting for each answer, blocks. The trace says it
// all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/modem/callerid.h"
#include "dialer/modem/commandchain.h"
#include "dialer/modem/commandsequencer.h"
#include "dialer/modem/mmodem.h"
#include "dialer/modem/modemsettings.h"

namespace zelp {

// Tried in this order where the modem does not know the one before: voice modems, two older
// voice chip sets, then cellular modems.
constexpr std::string_view kCallerIdCommands[] = {"+VCID=1", "#CID=1", "%CCID=1", "+CLIP=1"};

// Sends remembered when it is one of kCallerIdCommands, and only it when the modem takes it;
// otherwise each command in order. Command() is the one the modem answered OK, or "" when it took
// none.
class CallerIdSwitchOn final : public CommandChain {
 public:
  CallerIdSwitchOn(MModem& modem, std::string_view remembered);
  std::optional<ChainCommand> First() override;
  std::optional<ChainCommand> Next(const ChainAnswer& answer) override;
  const std::string& Command() const { return found_; }

 private:
  std::optional<ChainCommand> TryNext();

  MModem& modem_;
  std::string remembered_;
  bool known_;
  size_t next_ = 0;  // into kCallerIdCommands
  std::string trying_;
  std::string found_;
};

// CallerIdSwitchOn, waiting for each answer.
std::string SwitchCallerIdOn(MModem& modem, std::string_view remembered);

class CallerIdPort final : private CommandSequencer::Done {
 public:
  // Told once BeginStart's talk with the modem is over (caller ID on, or known to be off).
  class StartDone {
   public:
    virtual void CallerIdStarted() = 0;

   protected:
    ~StartDone() = default;
  };

  // On the settings' port, baud rate, BuildDCB and Debug.
  explicit CallerIdPort(const ModemSettings& settings);
  ~CallerIdPort();
  CallerIdPort(const CallerIdPort&) = delete;
  CallerIdPort& operator=(const CallerIdPort&) = delete;

  // Opens the port and switches caller ID on (remembered first) on the port's events: done is
  // told when that is over, never from inside this call. False when the port did not open:
  // Problem() says why, and the owner tries again later. watch (may be null) is told the port's
  // descriptor while an answer is awaited, as ModemLine::InputWatch says; bytes that come then go
  // to InputReady.
  bool BeginStart(std::string_view remembered, StartDone& done,
                  ModemLine::InputWatch* watch = nullptr);
  // Caller ID is being switched on.
  bool Starting() const { return sequencer_ && sequencer_->Running(); }
  void InputReady();
  // BeginStart, waiting for each answer.
  bool Start(std::string_view remembered);
  // Closes the port (a start going on is dropped untold); a call going on ends with an Ended
  // event.
  std::vector<CallEvent> Stop();
  bool Watching() const { return modem_->IsOpen() != 0; }
  // The caller ID command that worked at the last Start, "" when none did (RINGs still count).
  const std::string& CallerIdCommand() const { return callerIdCommand_; }
  // True when the modem answered nothing at the last Start (nothing was switched on).
  bool Silent() const { return silent_; }
  const std::string& Problem() const { return problem_; }
  int InputDescriptor() const { return modem_->InputDescriptor(); }

  // Reads what waits. Lost() turns true (and the port is closed) when the device failed, hung
  // up, or said it was readable and then had nothing, which a vanished device does.
  std::vector<CallEvent> Read(int64_t nowMs, bool woken);
  std::vector<CallEvent> Tick(int64_t nowMs) { return reader_.Tick(nowMs); }
  bool Lost() const { return lost_; }
  const CallerIdReader& Reader() const { return reader_; }
  MModem& Modem() { return *modem_; }
  int16_t PortNumber() const { return modem_->PortNumber(); }

 private:
  class StartChain;

  bool Open();
  void ChainDone() override;
  // The switch-on's outcome, from the chain.
  void Started(const StartChain& chain);

  std::unique_ptr<MModem> modem_;
  std::unique_ptr<StartChain> chain_;
  std::unique_ptr<CommandSequencer> sequencer_;  // on modem_, while BeginStart's talk goes on
  StartDone* startDone_ = nullptr;
  CallerIdReader reader_;
  std::string callerIdCommand_;
  std::string problem_;
  int emptyWakes_ = 0;
  bool lost_ = false;
  bool silent_ = false;
};

}  // namespace zelp
