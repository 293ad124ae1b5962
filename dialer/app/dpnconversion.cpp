// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dpnconversion.h"

#include <algorithm>
#include <string>

#include "dialer/app/phonelistfile.h"
#include "dialer/core/core.h"
#include "platform/openfile.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Converts the old list wholly in memory before any output. ConvertOldPhoneList finds the file,
// ReadDpnLines cuts it into records that DpnRecordToLine turns into lines, and ConvertDpnFile
// sorts and writes them. The output is opened only once there is a line to write, so an empty or
// unreadable source leaves it untouched.
constexpr char kFieldSeparator = '\xFE';
constexpr size_t kRecordCapacity = 1022;

// A CR or LF inside a field would end the phone-list line early; they become spaces.
MString TrimmedQuoted(std::string_view field) {
  std::string bytes(field);
  // Done before trimming, so a line break at either end of a field is trimmed away with the
  // spaces.
  std::replace(bytes.begin(), bytes.end(), '\r', ' ');
  std::replace(bytes.begin(), bytes.end(), '\n', ' ');
  MString text(bytes);
  text.TrimLeft();
  text.TrimRight();
  return QuotePhoneListField(text);
}

}  // namespace

MString DpnRecordToLine(std::string_view record) {
  MString line;
  bool first = true;
  while (!record.empty()) {
    // With no separator left, cut is npos and the whole rest is the last field. Two separators in
    // a row give an empty field.
    size_t cut = record.find(kFieldSeparator);
    if (!first) line += ',';
    first = false;
    line.Append(TrimmedQuoted(record.substr(0, cut)));
    // A separator at the very end gives no extra field.
    record = cut == std::string_view::npos ? std::string_view() : record.substr(cut + 1);
  }
  line += "\r\n";
  return line;
}

std::vector<MString> ReadDpnLines(const MString& dpnPath) {
  std::vector<MString> lines;
  CoreStream* stream = CoreFileOpen(dpnPath.GetText(), 0, kCoreFileRead);
  if (!stream) return lines;
  for (;;) {
    std::string record;
    int byte = 0;
    while (record.size() < kRecordCapacity && (byte = CoreFileGetChar(stream)) > 0)
      record += static_cast<char>(byte);
    // Tested before the record is kept, so bytes gathered when the end or an error is met are
    // dropped; earlier lines are still returned.
    if (CoreFileHasError(stream) || CoreFileAtEnd(stream)) break;
    // A record of exactly 1022 bytes leaves its NUL unread, which then comes up here as an empty
    // record.
    if (!record.empty()) lines.push_back(DpnRecordToLine(record));
  }
  CoreFileClearStatus(stream);
  CoreFileClose(stream, 1);
  return lines;
}

int ConvertDpnFile(const MString& dpnPath, const MString& csvPath) {
  std::vector<MString> lines = ReadDpnLines(dpnPath);
  if (lines.empty()) return 0;
  std::sort(lines.begin(), lines.end(), [](const MString& a, const MString& b) {
    return MString::CompareTexts(a.View(), b.View()) < 0;
  });
  CoreStream* out = CoreFileOpen(csvPath.GetText(), 0, kCoreFileCreate);
  if (!out) return 0;
  int written = 0;
  for (const MString& line : lines) {
    if (CoreFileWrite(out, line.GetText()) != line.GetLength() || CoreFileHasError(out)) break;
    ++written;
  }
  const bool committed = CoreFileClose(out, 1);
  // All or nothing: if the third of three lines fails, written is 2 but 0 is returned.
  return committed && written == static_cast<int>(lines.size()) ? written : 0;
}

void ConvertOldPhoneList() {
  MString name(MStringId{IDS_OLDPHONELIST});
  std::string found = SearchOpenFile(name.View());
  if (found.empty()) return;
  ConvertDpnFile(MString(found), PhoneListPath());
}

}  // namespace zelp
