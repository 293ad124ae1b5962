// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The version record reader on arbitrary bytes: decoded in place, and read from a file (ELF
// section headers first, else a scan of the whole file), then every lookup of the result.
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzzroot.h"
#include "platform/version/versionrecord.h"

namespace {

void Query(const zelp::VersionRecord& record) {
  record.Language();
  record.CodePage();
  zelp::VerQueryValue(record, "\\VarFileInfo\\Translation");
  for (const auto& [key, value] : record.strings) {
    const std::string* found = record.Find(key);
    if (!found) std::abort();  // every key read is found again
    zelp::VerQueryValue(record, "\\StringFileInfo\\" + record.translation + "\\" + key);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = zelp::fuzz::FuzzRoot() + "/fuzz.exe";
  if (auto record = zelp::DecodeVersionRecord(std::span<const unsigned char>(data, size)))
    Query(*record);
  zelp::fuzz::WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
  zelp::VersionReadStatus status;
  if (auto record = zelp::ReadVersionRecord(path, &status)) {
    if (status != zelp::VersionReadStatus::Ok) std::abort();
    Query(*record);
  }
  return 0;
}
