// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Blanks and trimming as the system reads its settings, commands and modem replies: ASCII only,
// whatever the host's locale (as asciicase.h beside it folds case), so that a byte above 127 (a
// character of the ANSI code page) is never taken for a space. Each reader says which characters
// it trims, since a line of an INI file keeps its form feeds where a modem reply drops them.
#pragma once

#include <string_view>

namespace zelp {

// A space or a tab: what separates the words of one line.
inline constexpr std::string_view kAsciiBlanks = " \t";
// What C's isspace takes in the "C" locale: the blanks, the line ends, vertical tab, form feed.
inline constexpr std::string_view kAsciiSpaces = " \t\n\v\f\r";

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr bool IsAsciiSpace(char c) { return kAsciiSpaces.find(c) != std::string_view::npos; }

// text without the characters of chars at either end: always a view into text (an empty result
// points at its end, never null), so that a caller may copy from it.
constexpr std::string_view Trim(std::string_view text, std::string_view chars = kAsciiSpaces) {
  const size_t first = text.find_first_not_of(chars);
  if (first == std::string_view::npos) return text.substr(text.size());
  return text.substr(first, text.find_last_not_of(chars) - first + 1);
}

}  // namespace zelp
