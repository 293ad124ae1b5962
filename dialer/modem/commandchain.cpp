// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/commandchain.h"

#include "dialer/modem/mmodem.h"

namespace zelp {

// Drives a chain with blocking calls: each answer goes to Next, which picks the following command
// until it returns nothing. Lines are cleared first, so no answer carries an earlier command's
// replies.
void RunChain(MModem& modem, CommandChain& chain) {
  ChainAnswer answer;
  for (std::optional<ChainCommand> command = chain.First(); command; command = chain.Next(answer)) {
    answer.lines.clear();
    answer.result = command->query ? modem.QueryCommand(command->text.c_str(), answer.lines)
                                   : modem.SendCommand(command->text.c_str());
  }
}

}  // namespace zelp
