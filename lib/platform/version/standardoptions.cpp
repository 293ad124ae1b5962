// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/standardoptions.h"

#include <cstring>

namespace zelp {

// Builds the version text and answers the two standard options. AnswerStandardOption scans the
// arguments in order and stops at the first match, so "--help --version" prints the usage alone;
// the caller ends the program with the returned status.
std::string VersionText(const ProgramAbout& about) {
  std::string text;
  text.append(about.command).append(" (").append(about.description).append(") ");
  text.append(about.release).append("\n");
  text +=
      "Copyright (C) 2026 the ZELP Dialer developers\n"
      "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n";
  return text;
}

std::optional<int> AnswerStandardOption(int argc, const char* const* argv,
                                        const ProgramAbout& about, std::FILE* out) {
  for (int i = 1; i < argc && argv[i]; ++i) {
    // What follows "--" is an operand, so a file named "--help" can still be passed.
    if (std::strcmp(argv[i], "--") == 0) break;
    std::string text;
    if (std::strcmp(argv[i], "--help") == 0) {
      text = about.usage;
    } else if (std::strcmp(argv[i], "--version") == 0) {
      text = VersionText(about);
    } else {
      // Other arguments are skipped without complaint; judging them is left to the program.
      continue;
    }
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
    return 0;
  }
  return std::nullopt;
}

}  // namespace zelp
