// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/phonelistfile.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dialer/core/core.h"
#include "foundation/delimited.h"
#include "foundation/directorypaths.h"
#include "foundation/marray.h"
#include "platform/asciitext.h"
#include "platform/dospath.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Calls onPiece(piece, ended) for every piece the stream gives until it reports an error or its
// end; the piece read when either shows is dropped. ended is false for the first pieces of a
// line longer than the capacity. A NUL byte in the file becomes a space, so that the bytes after
// it stay part of the line instead of being cut off.
template <typename OnPiece>
void ForEachPiece(const MString& path, OnPiece onPiece) {
  CoreStream* stream = CoreFileOpen(path.GetText(), 0, kCoreFileRead);
  if (!stream) return;
  char buffer[kPhoneListLineCapacity + 1];
  for (;;) {
    int count = CoreFileReadLine(stream, buffer, kPhoneListLineCapacity);
    if (CoreFileHasError(stream) || CoreFileAtEnd(stream)) break;
    std::replace(buffer, buffer + count, '\0', ' ');
    std::string_view piece(buffer, static_cast<size_t>(count));
    onPiece(piece, count < kPhoneListLineCapacity || piece.back() == '\n' || piece.back() == '\r');
  }
  CoreFileClearStatus(stream);
  CoreFileClose(stream, 1);
}

// Calls onLine(line) for every whole line, its line end still on it, however long it is: a line
// another program wrote longer than the capacity is one entry, not two.
template <typename OnLine>
void ForEachLine(const MString& path, OnLine onLine) {
  std::string pending;
  ForEachPiece(path, [&](std::string_view piece, bool ended) {
    if (ended && pending.empty()) return onLine(piece);  // a line of one piece is not copied
    pending.append(piece);
    if (!ended) return;
    onLine(std::string_view(pending));
    pending.clear();
  });
  if (!pending.empty()) onLine(std::string_view(pending));  // a file that ends inside a long line
}

}  // namespace

MString PhoneListPath() { return GetProgramDirectory() + MString(MStringId{IDS_PHONELIST}); }

bool SplitPhoneListLine(std::string_view line, PhoneListEntry& entry) {
  thread_local std::vector<std::string> fields;  // their room is kept from line to line
  thread_local std::string name;
  SplitDelimited(line, ',', fields);
  if (fields.empty()) return false;
  name.clear();
  for (size_t i = 0; i + 1 < fields.size(); ++i) {
    if (i > 0) name += ',';
    name.append(Trim(fields[i], " "));
  }
  auto cut = [](std::string_view text) { return text.substr(0, MString::kMaxLength); };
  entry.name = MString(cut(name));
  entry.number = MString(cut(fields.back()));
  return true;
}

std::vector<PhoneListEntry> ReadPhoneList(const MString& path) {
  std::vector<PhoneListEntry> entries;
  ForEachLine(path, [&](std::string_view line) {
    // A line ended by LF or a CR alone: the line end is no part of the number.
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    PhoneListEntry entry;
    if (SplitPhoneListLine(line, entry)) entries.push_back(std::move(entry));
  });
  return entries;
}

std::vector<std::string> ReadPhoneListLines(const MString& path) {
  std::vector<std::string> lines;
  ForEachLine(path, [&lines](std::string_view line) {
    std::string text(line);
    for (char end : {'\r', '\n'})
      if (const size_t at = text.find(end); at != std::string::npos) text.erase(at, 1);
    if (!text.empty()) lines.push_back(std::move(text));
  });
  return lines;
}

bool WritePhoneListLines(const MString& path, const std::vector<std::string>& lines) {
  CoreStream* stream = CoreFileOpen(path.GetText(), 0, kCoreFileCreate);
  if (!stream) return false;
  bool complete = true;
  for (const std::string& line : lines) {
    if (line.empty()) continue;
    const std::string text = line + "\r\n";
    if (CoreFileWrite(stream, text.c_str()) != static_cast<int>(text.size()) ||
        CoreFileHasError(stream)) {
      complete = false;
      break;
    }
  }
  const bool committed = CoreFileClose(stream, 1);
  return complete && committed;
}

MString QuotePhoneListField(const MString& field) {
  if (field.FindChar('"') < 0) return QuoteIfNeeded(field, ',');
  MString quoted("\"");
  for (char ch : field.View()) {
    quoted += ch;
    if (ch == '"') quoted += '"';
  }
  quoted += '"';
  return quoted;
}

MString ComposePhoneListLine(const MString& name, const MString& quotedNumber) {
  MString line = name.FindChar('"') < 0 ? name : QuotePhoneListField(name);
  line += ',';
  line.Append(quotedNumber);
  return line;
}

}  // namespace zelp
