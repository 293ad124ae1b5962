// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/initstringchains.h"

namespace zelp {

// Works out a modem initialisation string in two talks, in which the caller sends what First
// returns and hands each answer to Next until that gives nothing. The first talk gathers commands
// accepted one at a time; the second regrows such a string on one line, testing it after each
// addition.
InitStringDerivation::InitStringDerivation(const MString& dialTimeout)
    : steps_{"", "Q0", "E", "E0", "&D3", "S11=55"} {
  if (!dialTimeout.IsEmpty()) steps_.push_back(std::string("S7=") + dialTimeout.GetText());
}

std::optional<ChainCommand> InitStringDerivation::First() { return Ask(0); }

std::optional<ChainCommand> InitStringDerivation::Ask(size_t step) {
  step_ = step;
  // Past the end step_ no longer indexes steps_, so Next must not be called again.
  if (step_ >= steps_.size()) return std::nullopt;
  return ChainCommand{steps_[step_]};
}

std::optional<ChainCommand> InitStringDerivation::Next(const ChainAnswer& answer) {
  const std::string& asked = steps_[step_];
  if (step_ == 0) {
    // Even ERROR shows that a modem is there, so only a negative result stops the probing.
    if (answer.result < 0) {
      result_ = MString("Q0E&D3");
      return std::nullopt;
    }
    return Ask(1);
  }
  const bool accepted = answer.result == kModemOk;
  if (accepted) result_ += std::string_view(asked);
  // "E0" is asked only when the modem refused "E".
  if (asked == "E" && accepted) return Ask(step_ + 2);
  return Ask(step_ + 1);
}

InitStringCheck::InitStringCheck(MModem& modem, const MString& init)
    : modem_(modem), init_(init), commands_(SplitInitCommands(CommandText(init.View()))) {}

std::optional<ChainCommand> InitStringCheck::First() {
  if (commands_.empty()) {
    result_ = init_;
    return std::nullopt;
  }
  return ChainCommand{kInitCheckQuery, true};
}

std::optional<ChainCommand> InitStringCheck::Next(const ChainAnswer& answer) {
  if (!checking_) {
    if (answer.result != kModemOk || answer.lines.empty()) {
      modem_.Trace("Init check: no answer to %s, \"%s\" kept unchecked", kInitCheckQuery,
                   init_.GetText());
      result_ = init_;
      return std::nullopt;
    }
    checking_ = true;
    expected_ = answer.lines;
    return AskNext();
  }
  const std::string& command = commands_[next_ - 1];
  // OK alone is not enough: a command that swallows the query also answers OK, but without the
  // query's lines.
  if (answer.result == kModemOk && answer.lines == expected_) {
    kept_ += command;
  } else {
    modem_.Trace("Init check: %s left out, the modem does not run the rest of a line after it",
                 command.c_str());
  }
  return AskNext();
}

std::optional<ChainCommand> InitStringCheck::AskNext() {
  if (next_ >= commands_.size()) {
    result_ = MString(std::string_view(kept_));
    return std::nullopt;
  }
  // With "Q0E" kept and "&D3" next this sends "Q0E&D3S3?"; next_ has already moved on when the
  // answer comes.
  return ChainCommand{kept_ + commands_[next_++] + kInitCheckQuery, true};
}

}  // namespace zelp
