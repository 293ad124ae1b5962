// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CommandChain: a talk with the modem in which each command is chosen from the answers before it
// (the caller ID switch-on, the init string's derivation and its check). A chain only decides;
// what sends its commands runs it: RunChain on MModem's blocking calls, or a CommandSequencer on
// the port's events. Both send the same commands in the same order and reach the same outcome.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelp {

class MModem;

struct ChainCommand {
  std::string text;    // as MModem::SendCommand takes it
  bool query = false;  // its other reply lines are wanted too (MModem::QueryCommand)
};

struct ChainAnswer {
  int result = -1;                 // MModem::SendCommand's result code
  std::vector<std::string> lines;  // a query's other reply lines, in order
};

class CommandChain {
 public:
  virtual ~CommandChain() = default;
  // The command to send first; nothing when the chain has none to send.
  virtual std::optional<ChainCommand> First() = 0;
  // The command after the one just answered; nothing once the chain is done.
  virtual std::optional<ChainCommand> Next(const ChainAnswer& answer) = 0;
};

// One command and its answer.
class OneCommand final : public CommandChain {
 public:
  explicit OneCommand(std::string text) : text_(std::move(text)) {}
  std::optional<ChainCommand> First() override { return ChainCommand{text_}; }
  std::optional<ChainCommand> Next(const ChainAnswer& answer) override {
    result_ = answer.result;
    return std::nullopt;
  }
  int Result() const { return result_; }

 private:
  std::string text_;
  int result_ = -1;
};

// Runs chain to its end on modem, waiting for each answer (for the code and tests that may wait).
void RunChain(MModem& modem, CommandChain& chain);

}  // namespace zelp
