// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The two talks behind "PhoModemInit", as CommandChains: InitStringDerivation asks the modem which
// of the initialisation commands it takes, InitStringCheck keeps of a derived string only what the
// modem still runs as one line with the rest. DeriveInitString and CheckInitString (mmodem.h) run
// them waiting for each answer; the Modem Settings dialog runs them on the port's events.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialer/modem/commandchain.h"
#include "dialer/modem/mmodem.h"
#include "foundation/mstring.h"

namespace zelp {

// Q0, then E (or E0), &D3, S11=55, and S7=dialTimeout when it is not empty: Result() holds those
// the modem answered OK, run together, or "Q0E&D3" when it did not answer "AT" at all.
class InitStringDerivation final : public CommandChain {
 public:
  explicit InitStringDerivation(const MString& dialTimeout);
  std::optional<ChainCommand> First() override;
  std::optional<ChainCommand> Next(const ChainAnswer& answer) override;
  const MString& Result() const { return result_; }

 private:
  std::optional<ChainCommand> Ask(size_t step);

  std::vector<std::string> steps_;  // "" first, then the commands, "E0" only after a refused "E"
  size_t step_ = 0;
  MString result_;
};

// As CheckInitString says: the lone kInitCheckQuery first, then init so far plus each command plus
// the query. Result() is init as it came when it has no command or the modem does not answer the
// query alone with a value; otherwise the commands kept.
class InitStringCheck final : public CommandChain {
 public:
  // modem: for the trace only.
  InitStringCheck(MModem& modem, const MString& init);
  std::optional<ChainCommand> First() override;
  std::optional<ChainCommand> Next(const ChainAnswer& answer) override;
  const MString& Result() const { return result_; }

 private:
  std::optional<ChainCommand> AskNext();

  MModem& modem_;
  MString init_;
  std::vector<std::string> commands_;
  size_t next_ = 0;  // into commands_; the one asked is commands_[next_ - 1]
  bool checking_ = false;
  std::vector<std::string> expected_;
  std::string kept_;
  MString result_;
};

}  // namespace zelp
