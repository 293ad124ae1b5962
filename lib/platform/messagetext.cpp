// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/messagetext.h"

namespace zelp {

// Copies the format byte by byte; a placeholder's second character is skipped by the extra ++i, so
// "%%s" gives "%s" and takes no argument.
std::string FormatMessageText(std::string_view format,
                              std::initializer_list<std::string_view> args) {
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    // A final "%" or an unknown pair is copied unchanged, as in "50%" or "%d".
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
      if (format[i + 1] == 's') {
        if (next != args.end()) out += *next++;
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace zelp
