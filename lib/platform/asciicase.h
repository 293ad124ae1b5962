// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Case folding as the system does it for names, keys, commands and paths: ASCII letters only,
// whatever the host's locale, so that a byte above 127 (a character of the ANSI code page) is
// never changed and a comparison never depends on where the program runs; and the ASCII classes
// of a byte, as locale-free.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
constexpr bool IsAsciiControl(char c) { return (c >= 0 && c < 0x20) || c == 0x7F; }

std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCaseAscii(std::string_view a, std::string_view b);
bool StartsWithNoCaseAscii(std::string_view text, std::string_view prefix);

}  // namespace zelp
