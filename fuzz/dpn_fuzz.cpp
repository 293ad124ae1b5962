// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The old phone list DIALER.DPN on arbitrary bytes: its records as lines, and the conversion
// into a phone list that must then read back line for line.
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialer/app/dpnconversion.h"
#include "dialer/app/phonelistfile.h"
#include "fuzz/fuzzroot.h"
#include "platform/dospath.h"

namespace {

constexpr char kDpn[] = "C:\\DIALER.DPN";
constexpr char kCsv[] = "C:\\ZELPDIAL.CSV";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string dpn = (zelp::fuzz::FuzzRoot(), zelp::DosToHostPath(kDpn));
  static const std::string csv = zelp::DosToHostPath(kCsv);
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zelp::MString record = zelp::DpnRecordToLine(bytes.substr(0, bytes.find('\0')));
  if (!record.View().ends_with("\r\n")) std::abort();

  zelp::fuzz::WriteBytes(dpn, bytes);
  std::vector<zelp::MString> lines = zelp::ReadDpnLines(zelp::MString(kDpn));
  for (const zelp::MString& line : lines)
    if (!line.View().ends_with("\r\n")) std::abort();
  zelp::fuzz::WriteBytes(csv, "");
  int written = zelp::ConvertDpnFile(zelp::MString(kDpn), zelp::MString(kCsv));
  if (written != 0 && written != static_cast<int>(lines.size())) std::abort();
  zelp::ReadPhoneList(zelp::MString(kCsv));
  return 0;
}
