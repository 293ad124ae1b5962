// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/fileversion.h"

#include <charconv>

namespace zelp {

// Compares, prints and reads four-part version numbers. The text that FormatFileVersion writes is
// accepted by ParseFileVersion and gives the same value back.
int CompareFileVersions(const FileVersion& a, const FileVersion& b) {
  for (size_t i = 0; i < a.parts.size(); ++i) {
    if (a.parts[i] != b.parts[i]) return a.parts[i] < b.parts[i] ? -1 : 1;
  }
  return 0;
}

std::string FormatFileVersion(const FileVersion& v) {
  return std::to_string(v.parts[0]) + "." + std::to_string(v.parts[1]) + "." +
         std::to_string(v.parts[2]) + "." + std::to_string(v.parts[3]);
}

std::optional<FileVersion> ParseFileVersion(std::string_view text) {
  FileVersion v;
  size_t part = 0;
  const char* p = text.data();
  const char* end = text.data() + text.size();
  while (true) {
    // Runs at the start of each part, so it turns away empty text, the end after "1.", the second
    // dot of "1..2", a sign, and a fifth part before it could be stored.
    if (part == v.parts.size() || p == end || *p < '0' || *p > '9') return std::nullopt;
    unsigned value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    // The range is checked before narrowing to 16 bits, as 65536 would otherwise become 0.
    if (ec != std::errc() || value > 0xFFFF) return std::nullopt;
    v.parts[part++] = uint16_t(value);
    p = next;
    if (p == end) return v;
    if (*p != '.') return std::nullopt;
    ++p;
  }
}

}  // namespace zelp
