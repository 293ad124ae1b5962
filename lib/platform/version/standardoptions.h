// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The two options every ZELP program answers before it does anything else: --help prints its
// usage and --version its name, release and licence, both on standard output, and the program
// ends with status 0 without opening a window, a port or a bus connection.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace zelp {

struct ProgramAbout {
  std::string_view command;      // "zelpdial"
  std::string_view description;  // "ZELP Dialer"
  std::string_view release;      // "3.01"
  std::string_view usage;        // the whole usage text, ending in a newline
};

// What --version prints.
std::string VersionText(const ProgramAbout& about);

// 0 when an argument (before a "--") is --help or --version, after printing the answer to out;
// nullopt when the program is to go on.
std::optional<int> AnswerStandardOption(int argc, const char* const* argv,
                                        const ProgramAbout& about, std::FILE* out = stdout);

}  // namespace zelp
