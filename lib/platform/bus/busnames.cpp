// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/busnames.h"

#include "platform/asciicase.h"

namespace zelp::bus {
namespace {

// Turns names into bus name elements and back, and joins elements to the fixed prefixes. KeepsAsIs
// decides in both directions which bytes stand unescaped, so a change to it changes what is
// written and what is accepted together. The decoder takes just the spelling the encoder would
// write.
constexpr char kHexDigits[] = "0123456789abcdef";

bool KeepsAsIs(unsigned char c, bool first) {
  if (c >= 'A' && c <= 'Z') return true;
  if (c == '_') return true;
  return !first && c >= '0' && c <= '9';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string PrefixedName(std::string_view prefix, std::string_view name) {
  std::string element = BusNameElement(name);
  // The limit is on the whole name after escaping: the 14 characters of "org.zelp.atom." leave 241
  // for the element, and an escaped byte uses three of them.
  if (element.empty() || prefix.size() + element.size() > kMaxBusNameLength) return {};
  return std::string(prefix) + element;
}

}  // namespace

std::string BusNameElement(std::string_view name) {
  std::string element;
  element.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Upper-casing comes first, so a lower-case 'x' in the result can only begin an escape. The
    // unsigned type keeps c >> 4 within 0-15 for bytes above 127, so 0xE9 becomes "xe9".
    unsigned char c = static_cast<unsigned char>(AsciiUpper(name[i]));
    if (KeepsAsIs(c, i == 0)) {
      element += static_cast<char>(c);
    } else {
      element += 'x';
      element += kHexDigits[c >> 4];
      element += kHexDigits[c & 0xF];
    }
  }
  return element;
}

std::optional<std::string> NameFromBusNameElement(std::string_view element) {
  if (element.empty()) return std::nullopt;
  std::string name;
  for (std::size_t i = 0; i < element.size(); ++i) {
    char c = element[i];
    if (c != 'x') {
      // An empty name means first place here, since every step before has added one byte.
      if (!KeepsAsIs(static_cast<unsigned char>(c), name.empty())) return std::nullopt;
      name += c;
      continue;
    }
    // Both digits must be present: in "Ax2" the escape begins at 1 and 1 + 2 reaches the size 3,
    // so it is refused.
    if (i + 2 >= element.size()) return std::nullopt;
    int high = HexValue(element[i + 1]);
    int low = HexValue(element[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    char decoded = static_cast<char>(high * 16 + low);
    // An escape that was not needed would make two elements for one name.
    if (KeepsAsIs(static_cast<unsigned char>(decoded), name.empty())) return std::nullopt;
    // The encoder never escapes a lower-case letter: "x61" would stand for 'a', which it writes as
    // "A".
    if (decoded >= 'a' && decoded <= 'z') return std::nullopt;
    name += decoded;
    i += 2;
  }
  return name;
}

std::string AtomBusName(std::string_view atomName) {
  return PrefixedName(kAtomNamePrefix, atomName);
}

std::string DdeServiceName(std::string_view application) {
  return PrefixedName(kDdeNamePrefix, application);
}

std::string WindowBusName(long processId) {
  return std::string(kWindowNamePrefix) + std::to_string(processId);
}

}  // namespace zelp::bus
