// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Four-part file and product version numbers (major.minor.build.revision, 16 bits each), the
// form a version record carries and the installer compares. The two 32-bit halves (MS, LS) are
// the layout of the fixed block; comparison is part by part, most significant first.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelp {

struct FileVersion {
  std::array<uint16_t, 4> parts{};

  constexpr uint32_t Ms() const { return uint32_t(parts[0]) << 16 | parts[1]; }
  constexpr uint32_t Ls() const { return uint32_t(parts[2]) << 16 | parts[3]; }
  static constexpr FileVersion FromMsLs(uint32_t ms, uint32_t ls) {
    return FileVersion{{uint16_t(ms >> 16), uint16_t(ms), uint16_t(ls >> 16), uint16_t(ls)}};
  }
  friend constexpr bool operator==(const FileVersion&, const FileVersion&) = default;
  friend constexpr auto operator<=>(const FileVersion& a, const FileVersion& b) {
    return a.parts <=> b.parts;
  }
};

// Negative when a is older than b, 0 when equal, positive when newer.
int CompareFileVersions(const FileVersion& a, const FileVersion& b);

// "1.0.0.0"; all four parts always written.
std::string FormatFileVersion(const FileVersion& v);

// Reads "1", "1.2", "3.01" or "1.0.0.0": up to four dot-separated decimal parts of 0 to 65535,
// missing parts 0. "3.01" is 3.1.0.0 (a part is a number, not a decimal fraction).
// Empty text, a part out of range, or anything else gives nothing.
std::optional<FileVersion> ParseFileVersion(std::string_view text);

}  // namespace zelp
