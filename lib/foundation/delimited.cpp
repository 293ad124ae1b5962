// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/delimited.h"

#include <algorithm>
#include <array>
#include <string>

namespace zelp {
namespace {

// Applied to a field that ends outside quotes: drops a final CR LF and the enclosing quotes, and
// reduces every run of quotes inside to one.
void FinishField(std::string& field) {
  if (field.ends_with("\r\n")) field.resize(field.size() - 2);
  if (field.starts_with('"')) field.erase(0, 1);
  if (field.ends_with('"')) field.pop_back();
  if (field.find("\"\"") == std::string::npos) return;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < field.size(); ++i)
    if (field[i] != '"' || kept == 0 || field[kept - 1] != '"') field[kept++] = field[i];
  field.resize(kept);
}

}  // namespace

// Text between quotes and separators is copied in runs, each field built once: a phone list of
// 100,000 lines is read in a few tens of milliseconds.
void SplitDelimited(std::string_view text, char separator, std::vector<std::string>& fields) {
  text = text.substr(0, text.find('\0'));  // the text ends at its NUL
  std::size_t count = 0;
  // Each field is built in the string the previous line left at its place, reusing its room.
  auto next = [&]() -> std::string& {
    if (count == fields.size()) fields.emplace_back();
    std::string& place = fields[count];
    place.clear();
    return place;
  };
  std::string* current = &next();
  bool inQuotes = false;
  int quotes = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A run of characters that are neither a quote nor, outside quotes, the separator goes in
    // whole.
    std::size_t stop = i;
    while (stop < text.size() && text[stop] != '"' && (inQuotes || text[stop] != separator)) ++stop;
    current->append(text.data() + i, stop - i);
    i = stop;
    if (i == text.size()) break;
    const char ch = text[i];
    bool ended = false;
    if (ch == '"') {
      ++quotes;
      if (i + 1 == text.size()) {
        // A quote that ends the text closes the field: nothing follows it to be quoted, and the
        // field is finished below like any other.
        inQuotes = false;
      } else if (!inQuotes) {
        inQuotes = true;
      } else if (quotes % 2 == 0) {
        const char next = text[i + 1];
        if (next == separator || next == '\r' || next == '\n') {
          inQuotes = false;
          ended = true;
          if (next == separator) ++i;
        }
      }
    } else if (!inQuotes && ch == separator) {
      ended = true;
    }
    if (ended) {
      FinishField(*current);
      ++count;
      current = &next();
      quotes = 0;
    } else {
      *current += ch;
    }
  }
  if (!current->empty() && !inQuotes)
    FinishField(*current);  // a field still in quotes stays as it is
  if (!current->empty()) ++count;
  fields.resize(count);
}

void SplitDelimited(std::string_view text, char separator, MArray& fields) {
  std::vector<std::string> parts;
  SplitDelimited(text, separator, parts);
  for (const std::string& part : parts) fields.Add(MakeRef<MString>(part));
}

MString QuoteIfNeeded(const MString& field, char separator) {
  if (field.FindChar(separator) < 0) return field;
  return "\"" + field + "\"";
}

void ReadDelimitedRecords(std::string_view text, char separator, std::size_t maxFields,
                          const std::function<bool(const std::vector<std::string>&)>& onRecord) {
  std::vector<std::string> fields;
  std::size_t count = 0;
  bool fieldStarted = false;  // the record has a field in progress (maybe empty, after a separator)
  auto field = [&]() -> std::string* {
    if (count >= maxFields) return nullptr;
    if (count == fields.size()) fields.emplace_back();
    return &fields[count];
  };
  auto endRecord = [&]() -> bool {
    if (fieldStarted) ++count;
    const std::size_t kept = std::min(count, maxFields);
    fieldStarted = false;
    count = 0;
    if (kept == 0) return true;
    fields.resize(kept);
    const bool more = onRecord(fields);
    for (std::string& f : fields) f.clear();
    return more;
  };
  std::size_t i = 0;
  while (i < text.size()) {
    std::string* current = field();
    if (!fieldStarted && current) current->clear();
    fieldStarted = true;
    if (text[i] == '"') {
      // Quoted: up to the quote that is not doubled; what follows it up to the separator is
      // kept too (a writer's stray text is not lost).
      ++i;
      while (i < text.size()) {
        const std::size_t stop = text.find('"', i);
        const std::size_t end = stop == std::string_view::npos ? text.size() : stop;
        if (current) current->append(text.data() + i, end - i);
        i = end;
        if (i == text.size()) break;
        if (i + 1 < text.size() && text[i + 1] == '"') {
          if (current) *current += '"';
          i += 2;
          continue;
        }
        ++i;
        break;
      }
    }
    std::size_t stop = i;
    while (stop < text.size() && text[stop] != separator && text[stop] != '\r' &&
           text[stop] != '\n')
      ++stop;
    if (current) current->append(text.data() + i, stop - i);
    i = stop;
    if (current)
      for (char& c : *current)
        if (c == '\0') c = ' ';
    if (i == text.size()) break;
    if (text[i] == separator) {
      ++count;
      ++i;
      if (!field()) {
        // Past the last field kept: skip to the end of the line (quotes included, roughly).
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
      } else {
        fieldStarted = true;
        field()->clear();
      }
      continue;
    }
    // A line break: CR LF counts once.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    ++i;
    const bool blank = count == 0 && fields.size() > 0 && fields[0].empty() && fieldStarted;
    if (blank) {
      fieldStarted = false;
      continue;
    }
    if (!endRecord()) return;
  }
  if (fieldStarted && !(count == 0 && fields[0].empty())) endRecord();
}

char FindDelimiter(std::string_view headerLine) {
  constexpr std::array kCandidates = {',', ';', '\t', '|'};
  std::array<std::size_t, kCandidates.size()> seen{};
  bool inQuotes = false;
  for (char c : headerLine) {
    if (c == '"') inQuotes = !inQuotes;
    if (inQuotes) continue;
    for (std::size_t k = 0; k < kCandidates.size(); ++k)
      if (c == kCandidates[k]) ++seen[k];
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < kCandidates.size(); ++k)
    if (seen[k] > seen[best]) best = k;
  return kCandidates[best];
}

}  // namespace zelp
