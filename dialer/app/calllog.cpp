// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/calllog.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <ctime>

#include "dialer/app/phonelistfile.h"
#include "foundation/delimited.h"
#include "foundation/directorypaths.h"
#include "foundation/marray.h"

namespace zelp {
namespace {

constexpr char kCallLogName[] = "ZELPCALL.CSV";
constexpr size_t kFieldCount = 6;

// Text from outside (a caller's name) never carries a control character into the file.
std::string Printable(std::string_view text) {
  // Each control byte becomes one space, so a line break in a name cannot cut a record in two. The
  // cast keeps bytes from 0x80 up from counting as negative and being blanked as well.
  std::string out(text);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return out;
}

// A spreadsheet takes a cell that begins with one of these as a formula and runs it.
bool StartsAFormula(char c) { return c == '=' || c == '+' || c == '-' || c == '@'; }

// Whether a text is written with a "'" before it: when it would begin a formula, and when it
// begins with the "'" of a text written so, so that reading takes off only what writing added.
bool NeedsGuard(std::string_view text) {
  size_t quotes = 0;
  while (quotes < text.size() && text[quotes] == '\'') ++quotes;
  return quotes < text.size() && StartsAFormula(text[quotes]);
}

std::string Guarded(std::string_view text) {
  return NeedsGuard(text) ? "'" + std::string(text) : std::string(text);
}

std::string Unguarded(std::string_view text) {
  if (!text.empty() && text[0] == '\'' && NeedsGuard(text.substr(1))) text.remove_prefix(1);
  return std::string(text);
}

MString Field(std::string_view text) {
  return QuotePhoneListField(MString(Guarded(Printable(text))));
}

// "YYYY-MM-DDTHH:MM:SS" and nothing else.
bool IsIsoTime(std::string_view text) {
  // In the shape a 'd' stands for a digit and any other character for itself. Only the form is
  // checked, not the range of the month or the hour.
  constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != kShape.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  return true;
}

using Fields = std::vector<std::string>;

const std::string& FieldText(const Fields& fields, int index) {
  return fields[static_cast<size_t>(index)];
}

// A text field as the writer gave it: what was added against spreadsheets taken off, and what
// the writer never writes (a control character) read as it would write it, so that a line read
// and written back is the same call.
std::string TextField(const Fields& fields, int index) {
  return Printable(Unguarded(FieldText(fields, index)));
}

}  // namespace

MString CallLogPath() { return GetProgramDirectory() + MString(kCallLogName); }

std::string LocalIsoTime(int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

std::string FormatCallRecord(const CallRecord& record) {
  MString line = Field(record.when);
  // Direction and duration need no quoting, as they can hold neither comma nor quote. A negative
  // duration is written as 0, because the parser refuses negative ones.
  for (const MString& field :
       {MString(record.incoming ? "in" : "out"), Field(record.number), Field(record.name),
        MString(std::to_string(std::max<int64_t>(record.seconds, 0))), Field(record.outcome)}) {
    line += ',';
    line.Append(field);
  }
  return std::string(line.View());
}

namespace {

bool ParseFields(std::string_view line, CallRecord& record) {
  // Every field is written, even an empty one, so a line has exactly five separators outside
  // quotes: the splitter drops an empty last field, and a name may be empty.
  Fields fields;  // plain strings: a damaged line may hold a field longer than any MString
  SplitDelimited(line, ',', fields);
  if (fields.size() != kFieldCount) return false;
  CallRecord read;
  read.when = FieldText(fields, 0);
  const std::string direction = FieldText(fields, 1);
  read.number = TextField(fields, 2);
  read.name = TextField(fields, 3);
  const std::string seconds = FieldText(fields, 4);
  read.outcome = TextField(fields, 5);
  if (!IsIsoTime(read.when) || (direction != "in" && direction != "out") || read.outcome.empty())
    return false;
  read.incoming = direction == "in";
  auto [end, error] =
      std::from_chars(seconds.data(), seconds.data() + seconds.size(), read.seconds);
  if (seconds.empty() || error != std::errc() || end != seconds.data() + seconds.size() ||
      read.seconds < 0)
    return false;
  record = read;
  return true;
}

}  // namespace

// Only a line that this log would write back as the same call is one: the quoting cannot keep a
// run of quotes inside a field, which only a damaged line (a quote left open) reads into one.
bool ParseCallRecord(std::string_view line, CallRecord& record) {
  CallRecord read, again;
  if (!ParseFields(line, read) || !ParseFields(FormatCallRecord(read), again) || again != read)
    return false;
  record = read;
  return true;
}

std::vector<CallRecord> ReadCallLog(const MString& path) {
  std::vector<CallRecord> records;
  for (const std::string& line : ReadPhoneListLines(path)) {
    CallRecord record;
    if (ParseCallRecord(line, record)) records.push_back(record);
  }
  return records;
}

bool AppendCallRecord(const MString& path, const CallRecord& record) {
  std::vector<CallRecord> records = ReadCallLog(path);
  records.push_back(record);
  const size_t drop = records.size() > kCallLogLimit ? records.size() - kCallLogLimit : 0;
  std::vector<std::string> lines;
  lines.reserve(records.size() - drop);
  for (size_t i = drop; i < records.size(); ++i) lines.emplace_back(FormatCallRecord(records[i]));
  return WritePhoneListLines(path, lines);
}

bool ClearCallLog(const MString& path) { return WritePhoneListLines(path, {}); }

}  // namespace zelp
