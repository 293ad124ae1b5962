// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The call log reader on arbitrary file bytes: a line that reads as a call is written back as the
// same call and in the same words, no cell of what is written starts a spreadsheet formula, and a
// call added to any file keeps every call that was read from it (up to the newest 1,000).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/app/calllog.h"
#include "foundation/delimited.h"
#include "fuzz/fuzzroot.h"
#include "platform/dospath.h"

namespace {

constexpr char kLog[] = "C:\\ZELPCALL.CSV";

void Check(bool holds, const char* what, std::string_view line) {
  if (holds) return;
  std::fprintf(stderr, "call log line [%.*s]: %s\n", static_cast<int>(line.size()), line.data(),
               what);
  std::abort();
}

void CheckLine(std::string_view line) {
  zelp::CallRecord call;
  if (!zelp::ParseCallRecord(line, call)) return;
  const std::string written = zelp::FormatCallRecord(call);
  zelp::CallRecord again;
  Check(zelp::ParseCallRecord(written, again) && again == call, "written back as another call",
        line);
  Check(zelp::FormatCallRecord(again) == written, "written back in other words", line);
  std::vector<std::string> cells;
  zelp::SplitDelimited(written, ',', cells);
  for (const std::string& cell : cells)
    Check(cell.empty() || std::string_view("=+-@").find(cell.front()) == std::string_view::npos,
          "a cell a spreadsheet would run", line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = (zelp::fuzz::FuzzRoot(), zelp::DosToHostPath(kLog));
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (size_t at = 0; at <= input.size();) {
    size_t end = input.find_first_of("\r\n", at);
    if (end == std::string_view::npos) end = input.size();
    CheckLine(input.substr(at, end - at));
    at = end + 1;
  }

  zelp::fuzz::WriteBytes(path, input);
  const std::vector<zelp::CallRecord> before = zelp::ReadCallLog(zelp::MString(kLog));
  const zelp::CallRecord added{"2026-12-21T14:39:05", true, "=5550000", "'@Alice", 10, "rang"};
  if (!zelp::AppendCallRecord(zelp::MString(kLog), added)) return 0;
  const std::vector<zelp::CallRecord> after = zelp::ReadCallLog(zelp::MString(kLog));
  const size_t kept = std::min(before.size(), zelp::kCallLogLimit - 1);
  Check(after.size() == kept + 1 && after.back() == added, "the added call is not the last", input);
  for (size_t i = 0; i < kept; ++i)
    Check(after[i] == before[before.size() - kept + i], "a call read was not kept", input);
  return 0;
}
