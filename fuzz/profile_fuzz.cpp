// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The INI engine on arbitrary file bytes: section and key lists, every value through buffers of
// the input's choosing, numbers, then a write into the damaged file that must read back.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzzroot.h"
#include "platform/dospath.h"
#include "platform/profile.h"

namespace {

constexpr char kFile[] = "FUZZ.INI";

// Calls GetPrivateProfileString and checks the result against the buffer's rules.
std::string Read(const char* section, const char* key, int size) {
  std::vector<char> buffer(static_cast<size_t>(size) + 1, '\x7f');
  int n = zelp::GetPrivateProfileString(section, key, "dflt", buffer.data(), size, kFile);
  if (n < 0 || (size > 0 && n >= size) || (size == 0 && n != 0)) {
    std::fprintf(stderr, "result %d for buffer of %d\n", n, size);
    std::abort();
  }
  if (buffer[static_cast<size_t>(size)] != '\x7f') std::abort();  // wrote past the buffer
  if (size > 0 && buffer[static_cast<size_t>(n)] != '\0') std::abort();
  return std::string(buffer.data(), static_cast<size_t>(size > 0 ? n : 0));
}

// The names of a NUL-separated list.
std::vector<std::string> Names(const std::string& list) {
  std::vector<std::string> names;
  for (size_t at = 0; at < list.size();) {
    size_t end = list.find('\0', at);
    if (end == std::string::npos) end = list.size();
    names.push_back(list.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

bool Plain(const std::string& s) {
  if (s.empty()) return false;
  for (unsigned char c : s)
    if (!std::isalnum(c)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = (zelp::fuzz::FuzzRoot(), zelp::ResolveProfilePath(kFile));
  FuzzedDataProvider in(data, size);
  const int small = in.ConsumeIntegralInRange<int>(0, 40);
  const std::string section = in.ConsumeRandomLengthString(32);
  const std::string key = in.ConsumeRandomLengthString(32);
  const std::string value = in.ConsumeRandomLengthString(64);
  zelp::fuzz::WriteBytes(path, in.ConsumeRemainingBytesAsString());

  std::vector<std::string> sections = Names(Read(nullptr, nullptr, 65535));
  Read(nullptr, nullptr, small);
  for (size_t i = 0; i < sections.size() && i < 16; ++i) {
    const char* s = sections[i].c_str();
    std::vector<std::string> keys = Names(Read(s, nullptr, 65535));
    Read(s, nullptr, small);
    for (size_t k = 0; k < keys.size() && k < 16; ++k) {
      Read(s, keys[k].c_str(), small);
      Read(s, keys[k].c_str(), 4096);
      zelp::GetPrivateProfileInt(s, keys[k].c_str(), -7, kFile);
    }
  }
  Read(section.c_str(), key.c_str(), small);
  zelp::GetPrivateProfileInt(section.c_str(), key.c_str(), 3, kFile);

  // A write after the reads: a plain key written into whatever the file holds reads back whole.
  bool written =
      zelp::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), kFile);
  if (written && Plain(section) && Plain(key) && Plain(value) &&
      Read(section.c_str(), key.c_str(), 4096) != value) {
    std::fprintf(stderr, "[%s] %s=%s did not read back\n", section.c_str(), key.c_str(),
                 value.c_str());
    std::abort();
  }
  zelp::WritePrivateProfileString(section.c_str(), nullptr, nullptr, kFile);
  zelp::ReplacePrivateProfileSection(key.c_str(), {{section, value}, {value, key}}, kFile);
  Read(nullptr, nullptr, 65535);
  return 0;
}
