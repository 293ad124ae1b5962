// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The execute commands of the dialer's DDE service (topic "DIAL"): a command is normalised, then
// matched against the command table in its order, and acted on through DialText. A command is
// outside input: control characters never survive normalisation, so what it asks to dial can
// never carry a modem command line of its own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialer/app/dialtext.h"

namespace zelp {

enum class DdeAction { kDial, kHangUp, kClose };

struct DdeCommand {
  DdeAction action;
  std::string dialText;  // kDial only
};

// Upper case; every space, tab and other control character removed; the first "]" removed; all
// ")" at the end removed. "[dial( 555 1234 )]" -> "[DIAL(5551234".
std::string NormaliseDdeCommand(std::string_view command);

// The first row of the table that the normalised command matches: "[DIAL(" (dial the text after
// the first six characters), "[HANGUP", "[CLOSE", anything else (dial all of it).
DdeCommand MatchDdeCommand(std::string_view normalised);

// The longest command the service copies; a longer one is refused, as a command whose memory
// could not be locked.
constexpr std::size_t kMaxDdeCommandLength = 32765;

// The command as it came, normalised and matched (a SIP address to dial in the case it came);
// nothing for one longer than kMaxDdeCommandLength.
std::optional<DdeCommand> ParseDdeCommand(std::string_view command);

// Acts on a parsed command; returns the acknowledgement status (32768 positive, 0 negative).
// A dial returns once DialText has returned, which is after the dialog it opened has closed.
unsigned ExecuteDdeCommand(const DdeCommand& command, DialTextRule& dialer);
// Parses, then acts; a command that does not parse is acknowledged negatively.
unsigned ExecuteDdeCommand(std::string_view command, DialTextRule& dialer);

}  // namespace zelp
