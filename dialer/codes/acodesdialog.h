// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ACodesDialog ("DIALOGCODES"): the area codes or the country codes in a list, ordered by code
// or alphabetically, with Add, Edit and Delete. Every change is written to ZELPPHO.COD at once;
// a write that fails is reported, the list keeps the change so the user can retry or note it.
// List line n is table record n: "code<TAB>text", one tab stop at 20 dialog units.
#pragma once

#include <cstdint>
#include <memory>

#include "dialer/ui/dialerdialog.h"
#include "dialer/codes/acodetable.h"

class QAbstractButton;

namespace zelp {

class ListBox;

enum class CodesKind { kCountry = 0, kArea = 1 };

class ACodesDialog : public ADialerDialog {
  Q_OBJECT
 public:
  ACodesDialog(QWidget* parent, uint32_t helpContext, CodesKind kind);

  ListBox* List() const { return list_; }
  QAbstractButton* SortBox() const { return sortBox_; }
  const ACodeTable& Table() const { return *table_; }

  void Add();
  void Edit();
  void Delete();
  void SortChanged();

 protected:
  void OnCommand(unsigned id) override;

 private:
  void FillList();
  void UpdateButtons();
  void InsertLine(int position, const AIniRecord& record);
  void SaveTable();

  MString file_;
  std::unique_ptr<ACodeTable> table_;
  ListBox* list_ = nullptr;
  QAbstractButton* sortBox_ = nullptr;
};

// Opens the codes dialog modally over parent with its help context (3020 for the area codes,
// 3030 for the country codes) and returns how it ended.
int RunCodesDialog(QWidget* parent, uint32_t helpContext, CodesKind kind);

}  // namespace zelp
