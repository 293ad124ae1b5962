// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ACodeTable: one list of codes (section "Area Codes" or "Country Codes" of ZELPPHO.COD) held
// sorted in the program-wide order of AIniRecord. A new record goes before any equal ones, and
// duplicates stay until the table is saved: the file keeps one value per code, the later one.
// Save rewrites the whole section; it reports a failed write, since the user's change is lost.
// A section whose key list is too long to be read whole shows its first whole codes only (never
// the cut end of the list), and a save keeps the others as they are in the file.
#pragma once

#include <string>
#include <vector>

#include "dialer/codes/ainirecord.h"
#include "foundation/marray.h"
#include "foundation/mstring.h"

namespace zelp {

// What keeps a code out of the codes file: the file's keys are trimmed of blanks, end at "=",
// hold no line break and never begin with a comment or section mark. A tab the file can hold,
// but the list shows a tab as the start of the text, so no new code may have one.
enum class CodeFault { kNone, kBlank, kSeparator, kLeadingMark, kTab };
CodeFault FindCodeFault(const MString& code);
// The message that tells the user why (a string-table number), 0 for kNone.
unsigned CodeFaultMessage(CodeFault fault);

// The longest text the Add code dialog takes: what the settings store reads of a value.
constexpr int kMaxCodeTextLength = 254;

// Program directory + "ZELPPHO.COD", worked out anew at each call.
MString CodesFilePath();

// The "Sort" key of section "Sort": true orders by text. Default false.
bool ReadCodesSortFlag(const MString& file);
// False when the file could not be written.
[[nodiscard]] bool WriteCodesSortFlag(const MString& file, bool byText);

class ACodeTable {
 public:
  explicit ACodeTable(const MString& section);
  ACodeTable(const ACodeTable&) = delete;
  ACodeTable& operator=(const ACodeTable&) = delete;

  const MString& Section() const { return section_; }
  int GetCount() const { return records_->GetCount(); }
  const AIniRecord* GetAt(int index) const { return records_->GetAt<AIniRecord>(index); }

  // One record per key of the section, in file order, each at its sorted position. Values are
  // read whole, so a save never cuts a long text that the file holds.
  void Load(const MString& file);
  // Erases the section, then writes every record as code=text in table order; a record whose
  // code the file cannot hold is left out (it stays in the table). False when a write failed.
  bool Save(const MString& file) const;

  // The record's sorted position, before any equal ones.
  int Insert(const MRef<AIniRecord>& record);
  void Remove(int index);
  // A new value is stored for the whole program and this table re-sorted in its order.
  void SetSortByText(bool byText);

 private:
  MString section_;
  MRef<MArray> records_;
  std::vector<std::string> unshown_;  // codes of the file that Load left out, in file order
};

}  // namespace zelp
