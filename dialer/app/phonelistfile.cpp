#include "dialer/app/phonelistfile.h"

#include <sys/stat.h>

#include "dialer/core/core.h"
#include "foundation/delimited.h"
#include "foundation/directorypaths.h"
#include "foundation/marray.h"
#include "platform/dospath.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

MString TrimmedField(const MArray& fields, int index) {
  const MString* field = fields.GetAt<MString>(index);
  MString text = field ? *field : MString();
  text.TrimLeft();
  text.TrimRight();
  return text;
}

// Calls onLine for every line the stream gives until it reports an error or its end; the line
// read when either shows is dropped.
template <typename OnLine>
void ForEachLine(const MString& path, OnLine onLine) {
  CoreStream* stream = CoreFileOpen(path.GetText(), 0, kCoreFileRead);
  if (!stream) return;
  char buffer[kPhoneListLineCapacity + 1];
  for (;;) {
    CoreFileReadLine(stream, buffer, kPhoneListLineCapacity);
    if (CoreFileHasError(stream) || CoreFileAtEnd(stream)) break;
    onLine(std::string_view(buffer));
  }
  CoreFileClearStatus(stream);
  CoreFileClose(stream, 1);
}

}  // namespace

MString PhoneListPath() { return GetProgramDirectory() + MString(MStringId{IDS_PHONELIST}); }

bool DosFileExists(const MString& dosPath) {
  std::string host = DosToHostPath(dosPath.View());
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SplitPhoneListLine(std::string_view line, PhoneListEntry& entry) {
  MArray fields;
  SplitDelimited(line, ',', fields);
  const int count = fields.GetCount();
  if (count == 0) return false;
  MString name;
  for (int i = 0; i + 1 < count; ++i) {
    if (i > 0) name += ',';
    name.Append(TrimmedField(fields, i));
  }
  const MString* number = fields.GetAt<MString>(count - 1);
  entry.name = name;
  entry.number = number ? *number : MString();
  return true;
}

std::vector<PhoneListEntry> ReadPhoneList(const MString& path) {
  std::vector<PhoneListEntry> entries;
  ForEachLine(path, [&](std::string_view line) {
    PhoneListEntry entry;
    if (SplitPhoneListLine(line, entry)) entries.push_back(entry);
  });
  return entries;
}

std::vector<MString> ReadPhoneListLines(const MString& path) {
  std::vector<MString> lines;
  ForEachLine(path, [&](std::string_view line) {
    MString text(line);
    text.ReplaceFirst("\r", "");
    text.ReplaceFirst("\n", "");
    if (!text.IsEmpty()) lines.push_back(text);
  });
  return lines;
}

bool WritePhoneListLines(const MString& path, const std::vector<MString>& lines) {
  CoreStream* stream = CoreFileOpen(path.GetText(), 0, kCoreFileCreate);
  if (!stream) return false;
  bool complete = true;
  for (const MString& line : lines) {
    if (line.IsEmpty()) continue;
    MString text = line + "\r\n";
    if (CoreFileWrite(stream, text.GetText()) != text.GetLength() || CoreFileHasError(stream)) {
      complete = false;
      break;
    }
  }
  CoreFileClose(stream, 1);
  return complete;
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
