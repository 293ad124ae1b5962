// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AIniRecord: one entry of an area or country code list, a (code, text) pair. Records order by
// code or by text, byte by byte as unsigned characters ("10" before "2", "Zulu" before "alpha"),
// as the one program-wide sort-by-text flag says; change it only through ACodeTable, which
// re-sorts, so that no sorted table is left in an order its records no longer agree with.
#pragma once

#include "foundation/mobject.h"
#include "foundation/mstring.h"

namespace zelp {

class AIniRecord : public MObject {
 public:
  static const MClass classAIniRecord;

  AIniRecord() = default;
  AIniRecord(const MString& code, const MString& text) : code_(code), text_(text) {}

  const MClass& GetClass() const override;
  std::string Dump() const override;
  int Compare(const MObject& other) const override;  // other must be an AIniRecord
  MRef<MObject> CreateNew() const override;
  MRef<MObject> Clone() const override;

  const MString& Code() const { return code_; }
  const MString& Text() const { return text_; }

  // The program-wide order of all records: false by code (the start), true by text.
  static bool SortByText() { return sortByText_; }

 private:
  friend class ACodeTable;
  static void StoreSortByText(bool byText) { sortByText_ = byText; }
  static inline bool sortByText_ = false;

  MString code_;
  MString text_;
};

}  // namespace zelp
