// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CommandSequencer: runs a CommandChain on the port's events. Each command goes out through a
// ModemLine's command wait (its answer read on the owner's notifier or the line's look timer, its
// silence a reply time-out on the timer queue) and the next one on the program's next turn after
// the answer came, so nothing here ever waits on the port and the event loop serves whatever else
// comes (a repaint, a D-Bus command) between the commands. The end is told through Done, never
// from inside Run; Cancel drops a run untold.
#pragma once

#include <memory>

#include "dialer/modem/commandchain.h"
#include "dialer/modem/modemline.h"
#include "platform/timerqueue.h"

namespace zelp {

// No call is ever placed on its line: it has no call events to tell.
class CommandSequencer final : private IgnoredLineEvents,
                               private ModemLine::CommandReply,
                               private TimerTarget {
 public:
  class Done {
   public:
    virtual void ChainDone() = 0;

   protected:
    ~Done() = default;
  };

  static constexpr unsigned kNextTimer = 1;

  // modem: kept by the owner, and left open or closed as the chain leaves it. watch (may be null)
  // is told the port's descriptor while an answer is awaited (ModemLine::InputWatch).
  explicit CommandSequencer(MModem& modem, ModemLine::InputWatch* watch = nullptr);
  ~CommandSequencer();
  CommandSequencer(const CommandSequencer&) = delete;
  CommandSequencer& operator=(const CommandSequencer&) = delete;

  // Runs chain (which must outlive the run) and tells done once it has ended. A run going on is
  // dropped untold.
  void Run(CommandChain& chain, Done& done);
  void Cancel();
  bool Running() const { return chain_ != nullptr; }
  // Bytes arrived on the port.
  void InputReady() { line_.InputReady(); }

 private:
  void Send(const std::optional<ChainCommand>& command);
  void CommandAnswered(int result) override;
  void OnTimer(unsigned id) override;

  ModemLine line_;
  CommandChain* chain_ = nullptr;
  Done* done_ = nullptr;
  ChainAnswer answer_;
  bool answered_ = false;  // the answer is in: the next command goes at the next turn
};

}  // namespace zelp
