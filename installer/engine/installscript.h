// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The install script install.ini beside the installer: INI values with their buffer limits and
// the numbered lists (keys "1", "2", ... up to the first empty value; keys after a gap are never
// read). The script is only read, never written; a missing or damaged script reads as empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelp::installer {

constexpr int kValueSize = 260;      // most values: at most 259 characters
constexpr int kByteCountSize = 50;   // the space lists
constexpr int kLoadValueSize = 256;  // load install
constexpr int kItemNameSize = 128;   // group item file names
constexpr int kProductNameSize = 255;

class InstallScript {
 public:
  InstallScript() = default;
  explicit InstallScript(std::string dosPath) : path_(std::move(dosPath)) {}
  const std::string& Path() const { return path_; }
  bool Exists() const;

  // The value cut to size - 1 characters; defaultValue when the key is missing.
  std::string String(const char* section, const char* key, const char* defaultValue = "",
                     int size = kValueSize) const;
  int Int(const char* section, const char* key, int defaultValue = 0) const;
  std::vector<std::string> ReadNumberedList(const char* section, int size = kValueSize) const;

 private:
  std::string path_;
};

// Signed 32-bit decimal: blanks and tabs skipped, one optional sign, digits up to the first
// non-digit (saturating at the 32-bit limits); no digit gives 0.
int32_t ParseByteCount(std::string_view text);

}  // namespace zelp::installer
