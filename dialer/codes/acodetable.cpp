// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/codes/acodetable.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "foundation/directorypaths.h"
#include "foundation/inirecords.h"
#include "foundation/inisection.h"
#include "platform/asciicase.h"
#include "platform/profile.h"
#include "resources/zelpdial/modemstrings.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

constexpr const char* kSortSection = "Sort";
constexpr const char* kSortKey = "Sort";

// The whole value of a key: the buffer grows until the value fits, up to the longest MString.
MString ReadWholeValue(const MString& file, const MString& section, const MString& key) {
  std::vector<char> buffer(kIniValueBufferSize);
  for (;;) {
    int size = static_cast<int>(buffer.size());
    int length = GetPrivateProfileString(section.GetText(), key.GetText(), "", buffer.data(), size,
                                         file.GetText());
    if (length < size - 1 || size > MString::kMaxLength) {
      if (length > MString::kMaxLength) length = MString::kMaxLength;
      return MString(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
    }
    buffer.resize(buffer.size() * 4);
  }
}

}  // namespace

CodeFault FindCodeFault(const MString& code) {
  std::string_view text = code.View();
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return CodeFault::kBlank;
  if (text.find_first_of("=\r\n") != std::string_view::npos) return CodeFault::kSeparator;
  if (text[first] == ';' || text[first] == '[') return CodeFault::kLeadingMark;
  if (text.find('\t') != std::string_view::npos) return CodeFault::kTab;
  return CodeFault::kNone;
}

unsigned CodeFaultMessage(CodeFault fault) {
  switch (fault) {
    case CodeFault::kBlank: return IDS_CODEBLANK;
    case CodeFault::kSeparator:
    case CodeFault::kTab: return IDS_CODEHASSEPARATOR;
    case CodeFault::kLeadingMark: return IDS_CODELEADINGMARK;
    case CodeFault::kNone: break;
  }
  return 0;
}

MString CodesFilePath() { return GetProgramDirectory() + MString(MStringId{IDS_CODESFILE}); }

bool ReadCodesSortFlag(const MString& file) {
  MIniBool sort(file, MString(kSortSection), MString(kSortKey), false);
  return sort.Get();
}

bool WriteCodesSortFlag(const MString& file, bool byText) {
  return WritePrivateProfileString(kSortSection, kSortKey, byText ? "Yes" : "No", file.GetText());
}

ACodeTable::ACodeTable(const MString& section) : section_(section), records_(MakeRef<MArray>()) {
  records_->SetSorted(true, true, false);
}

void ACodeTable::Load(const MString& file) {
  MRef<MArray> keys = ReadSectionKeys(file, section_, false);
  std::vector<std::string> all = ReadAllSectionKeyNames(file, section_);
  // The list shows what the key list's size limit lets in; the rest stays in the file. A list
  // cut at that limit may end in the first bytes of a longer code ("74" of "7450"): that is no
  // code of the file, and the code it was cut from is one the list does not show.
  size_t shown = std::min(static_cast<size_t>(keys->GetCount()), all.size());
  if (shown > 0) {
    const MString* last = keys->GetAt<MString>(static_cast<int>(shown) - 1);
    if (!last || last->View() != all[shown - 1]) --shown;
  }
  for (size_t i = 0; i < shown; ++i)
    Insert(MakeRef<AIniRecord>(MString(all[i]), ReadWholeValue(file, section_, MString(all[i]))));
  unshown_.assign(all.begin() + static_cast<std::ptrdiff_t>(shown), all.end());
}

// The whole table in one atomic write: a crash mid-save leaves the old table or the new one,
// and a table of thousands of codes is not rewritten once per code.
bool ACodeTable::Save(const MString& file) const {
  std::vector<std::pair<std::string, std::string>> keys;
  keys.reserve(GetCount());
  for (int i = 0; i < GetCount(); ++i) {
    const AIniRecord* record = GetAt(i);
    // One code the file cannot take must not cost the user every other one.
    if (const CodeFault fault = FindCodeFault(record->Code());
        fault != CodeFault::kNone && fault != CodeFault::kTab)
      continue;
    keys.emplace_back(std::string(record->Code().View()), std::string(record->Text().View()));
  }
  // The codes the list did not show are written back as the file has them now, after the
  // table's, unless the table has a code of the same name: the user's own entry wins.
  std::unordered_set<std::string> shown;
  for (const auto& [code, text] : keys) shown.insert(ToLowerAscii(code));
  for (const std::string& code : unshown_) {
    if (shown.count(ToLowerAscii(code))) continue;
    keys.emplace_back(code, std::string(ReadWholeValue(file, section_, MString(code)).View()));
  }
  return ReplacePrivateProfileSection(section_.GetText(), keys, file.GetText());
}

int ACodeTable::Insert(const MRef<AIniRecord>& record) { return records_->Add(record); }

void ACodeTable::Remove(int index) { records_->RemoveAt(index); }

void ACodeTable::SetSortByText(bool byText) {
  if (byText == AIniRecord::SortByText()) return;
  AIniRecord::StoreSortByText(byText);
  records_->Sort();
}

}  // namespace zelp
