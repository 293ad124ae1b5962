// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the install script.
#include "installer/engine/installscript.h"

#include <sys/stat.h>

#include <limits>

#include "platform/dospath.h"
#include "platform/profile.h"

namespace zelp::installer {

// Reads the script's values through the profile calls, keeping only its path, and turns byte
// counts into numbers. String is the base of ReadNumberedList, which asks for keys 1, 2, 3 and so
// on until one comes back empty. An empty value and a missing key therefore end a list alike.
bool InstallScript::Exists() const {
  std::string host = DosToHostPath(path_);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string InstallScript::String(const char* section, const char* key, const char* defaultValue,
                                  int size) const {
  std::string buffer(size_t(size), '\0');
  int n = GetPrivateProfileString(section, key, defaultValue, buffer.data(), size, path_.c_str());
  // The buffer shrinks to the length the call reports, dropping the unused zero bytes.
  buffer.resize(size_t(n < 0 ? 0 : n));
  return buffer;
}

int InstallScript::Int(const char* section, const char* key, int defaultValue) const {
  return GetPrivateProfileInt(section, key, defaultValue, path_.c_str());
}

std::vector<std::string> InstallScript::ReadNumberedList(const char* section, int size) const {
  std::vector<std::string> values;
  for (int n = 1;; ++n) {
    std::string value = String(section, std::to_string(n).c_str(), "", size);
    if (value.empty()) break;
    values.push_back(std::move(value));
  }
  return values;
}

int32_t ParseByteCount(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  int64_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10 + (text[at] - '0');
    // The cap is one above the positive limit, so "-2147483648" keeps its exact value while
    // "2147483648" becomes 2147483647 below; capping at each digit also keeps long input from
    // overflowing.
    if (value > int64_t(std::numeric_limits<int32_t>::max()) + 1)
      value = int64_t(std::numeric_limits<int32_t>::max()) + 1;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) value = std::numeric_limits<int32_t>::max();
  return int32_t(value);
}

}  // namespace zelp::installer
