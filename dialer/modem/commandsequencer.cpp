// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/commandsequencer.h"

namespace zelp {

CommandSequencer::CommandSequencer(MModem& modem, ModemLine::InputWatch* watch)
    : line_(modem, *this, watch) {}

CommandSequencer::~CommandSequencer() { Cancel(); }

void CommandSequencer::Run(CommandChain& chain, Done& done) {
  Cancel();
  chain_ = &chain;
  done_ = &done;
  Send(chain.First());
}

void CommandSequencer::Cancel() {
  chain_ = nullptr;
  done_ = nullptr;
  answered_ = false;
  Timers().Kill(this, kNextTimer);
  line_.DropCommand();
}

void CommandSequencer::Send(const std::optional<ChainCommand>& command) {
  if (!command) {
    // The end goes on the next turn too: the owner hears of it outside its own call to Run.
    answered_ = false;
    Timers().Set(this, kNextTimer, 0);
    return;
  }
  answer_ = {};
  answered_ = false;
  line_.SendCommand(command->text.c_str(), *this, command->query ? &answer_.lines : nullptr);
}

void CommandSequencer::CommandAnswered(int result) {
  // Told from inside the line's read (or its SendCommand, when the command could not go out):
  // the next command waits for the next turn, when the line is done with this answer.
  answer_.result = result;
  answered_ = true;
  Timers().Set(this, kNextTimer, 0);
}

void CommandSequencer::OnTimer(unsigned id) {
  if (id != kNextTimer) return;
  Timers().Kill(this, kNextTimer);
  if (!chain_) return;
  if (answered_) return Send(chain_->Next(answer_));
  Done* done = done_;
  chain_ = nullptr;
  done_ = nullptr;
  done->ChainDone();
}

}  // namespace zelp
