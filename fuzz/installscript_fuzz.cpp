// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// install.ini on arbitrary bytes: values cut to their buffer sizes, numbers, the numbered lists
// of every section and the byte counts of the space lists.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzzroot.h"
#include "installer/engine/installscript.h"
#include "platform/dospath.h"
#include "platform/profile.h"

namespace {

constexpr char kScript[] = "C:\\INSTALL.INI";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = (zelp::fuzz::FuzzRoot(), zelp::DosToHostPath(kScript));
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zelp::installer::ParseByteCount(bytes.substr(0, 64));
  zelp::fuzz::WriteBytes(path, bytes);

  zelp::installer::InstallScript script(kScript);
  // The file was written just above, so it must be found even when the input is empty.
  if (!script.Exists()) std::abort();
  std::vector<char> list(65536);
  // With no section named, the call lists the section names, each ended by a NUL.
  int n =
      zelp::GetPrivateProfileString(nullptr, nullptr, "", list.data(), int(list.size()), kScript);
  int sections = 0;
  // Stops at 16 sections to bound the work for one input.
  for (size_t at = 0; at < size_t(n) && sections < 16; ++sections) {
    std::string section(list.data() + at);
    // Steps over the name and its NUL: for "AB" then "CD", at goes from 0 to 3 and then 6.
    at += section.size() + 1;
    for (int room : {zelp::installer::kValueSize, zelp::installer::kByteCountSize,
                     zelp::installer::kItemNameSize}) {
      for (const std::string& item : script.ReadNumberedList(section.c_str(), room)) {
        // A value shares its room with the NUL, so a room of 10 holds at most 9 characters.
        if (item.empty() || item.size() >= size_t(room)) std::abort();
        zelp::installer::ParseByteCount(item);
      }
      if (script.String(section.c_str(), "1", "", room).size() >= size_t(room)) std::abort();
    }
    script.Int(section.c_str(), "1");
  }
  return 0;
}
