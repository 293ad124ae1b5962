// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone list reader on arbitrary file bytes (entries and the editor's lines), and the
// writer's round trip: a name and number composed into a line split back into the same entry.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dialer/app/phonelistfile.h"
#include "fuzz/fuzzroot.h"
#include "platform/dospath.h"

namespace {

constexpr char kList[] = "C:\\ZELPDIAL.CSV";

bool Has(const std::string& s, std::string_view chars) {
  return s.find_first_of(chars) != std::string::npos;
}

// A name the reader gives back unchanged: no comma, no NUL, CR or LF, no run of quotes (the
// reader takes a run as one quote), no blank at either end.
bool KeepsName(const std::string& n) {
  return !Has(n, std::string_view(",\r\n\0", 4)) && n.find("\"\"") == std::string::npos &&
         (n.empty() ||
          (n.front() != ' ' && n.back() != ' ' && n.front() != '\t' && n.back() != '\t'));
}

void CheckRoundTrip(const std::string& name, const std::string& number) {
  // The reader takes a run of quotes inside a field as one, so only single quotes survive.
  if (!KeepsName(name) || number.empty() || Has(number, std::string_view("\r\n\0", 3)) ||
      number.find("\"\"") != std::string::npos)
    return;
  zelp::MString line = zelp::ComposePhoneListLine(zelp::MString(name),
                                                  zelp::QuotePhoneListField(zelp::MString(number)));
  zelp::PhoneListEntry entry;
  if (!zelp::SplitPhoneListLine(line.View(), entry) || entry.name.View() != name ||
      entry.number.View() != number) {
    std::fprintf(stderr, "line [%s] gave name [%s] number [%s]\n", line.GetText(),
                 entry.name.GetText(), entry.number.GetText());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = (zelp::fuzz::FuzzRoot(), zelp::DosToHostPath(kList));
  FuzzedDataProvider in(data, size);
  const std::string name = in.ConsumeRandomLengthString(80);
  const std::string number = in.ConsumeRandomLengthString(80);
  const std::string bytes = in.ConsumeRemainingBytesAsString();
  CheckRoundTrip(name, number);

  zelp::fuzz::WriteBytes(path, bytes);
  std::vector<zelp::PhoneListEntry> entries = zelp::ReadPhoneList(zelp::MString(kList));
  std::vector<std::string> lines = zelp::ReadPhoneListLines(zelp::MString(kList));
  // The form has an entry for each line the editor has (lines without fields aside).
  size_t withFields = 0;
  for (const std::string& line : lines) {
    zelp::PhoneListEntry entry;
    if (zelp::SplitPhoneListLine(line, entry)) ++withFields;
  }
  if (withFields != entries.size()) std::abort();
  // The editor's lines written back read as the same lines.
  if (zelp::WritePhoneListLines(zelp::MString(kList), lines) &&
      zelp::ReadPhoneListLines(zelp::MString(kList)) != lines)
    std::abort();
  return 0;
}
