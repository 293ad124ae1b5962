// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CallerIdPort: the COM port held open between dialogs to hear incoming calls. Start opens the port
// (an open like any other: the same locks, refused when another program holds it), switches the
// modem's caller ID reports on and keeps the command that worked; Read takes what waits without
// blocking and hands the bytes to a CallerIdReader. The owner waits on InputDescriptor (poll(2),
// an event loop's socket notifier), or, for the simulated modem that has none, on a timer. Nothing
// here blocks except Start's talk with the modem (its reply time-outs); the trace says it all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/modem/callerid.h"
#include "dialer/modem/mmodem.h"
#include "dialer/modem/modemsettings.h"

namespace zelp {

// Tried in this order where the modem does not know the one before: voice modems, two older
// voice chip sets, then cellular modems.
constexpr std::string_view kCallerIdCommands[] = {"+VCID=1", "#CID=1", "%CCID=1", "+CLIP=1"};

// Sends remembered when it is one of kCallerIdCommands, and only it when the modem takes it;
// otherwise each command in order. The command the modem answered OK, or "" when it took none.
std::string SwitchCallerIdOn(MModem& modem, std::string_view remembered);

class CallerIdPort {
 public:
  // On the settings' port, baud rate, BuildDCB and Debug.
  explicit CallerIdPort(const ModemSettings& settings);

  // Opens the port and switches caller ID on (remembered first). False when the port did not
  // open: Problem() says why, and the owner tries again later.
  bool Start(std::string_view remembered);
  // Closes the port; a call going on ends with an Ended event.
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
  std::unique_ptr<MModem> modem_;
  CallerIdReader reader_;
  std::string callerIdCommand_;
  std::string problem_;
  int emptyWakes_ = 0;
  bool lost_ = false;
  bool silent_ = false;
};

}  // namespace zelp
