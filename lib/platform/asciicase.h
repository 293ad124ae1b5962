// Case folding as the system does it for names, keys, commands and paths: ASCII letters only,
// whatever the host's locale, so that a byte above 127 (a character of the ANSI code page) is
// never changed and a comparison never depends on where the program runs.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

constexpr char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCaseAscii(std::string_view a, std::string_view b);
bool StartsWithNoCaseAscii(std::string_view text, std::string_view prefix);

}  // namespace zelp
