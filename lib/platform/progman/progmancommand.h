// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Program Manager's DDE command strings: one execute carries one or more "[Verb(arg,arg,...)]"
// commands; an argument may be double-quoted to hold commas, brackets or blanks ("" inside the
// quotes is one quote). The whole string is refused when any part of it is malformed, so a
// half-understood execute never acts at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelp {

struct ProgmanCommand {
  std::string verb;               // as written; compare without regard to case
  std::vector<std::string> args;  // blanks around an unquoted argument trimmed
};

std::optional<std::vector<ProgmanCommand>> ParseProgmanCommands(std::string_view text);

}  // namespace zelp
