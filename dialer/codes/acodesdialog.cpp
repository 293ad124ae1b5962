// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/codes/acodesdialog.h"

#include <QAbstractButton>
#include <QStringList>

#include <array>
#include <string>

#include "dialer/codes/acodeadddialog.h"
#include "dialer/codes/acodeeditdialog.h"
#include "dialer/ui/savefailedmessage.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "platform/desktop/waitcursor.h"
#include "resources/zelpdial/codesdialogs.h"
#include "resources/zelpdial/modemstrings.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Shows one section of the codes file as a list and writes it back after Add, Edit or Delete. The
// table decides the order: its Insert returns the position at which the list then gets its line,
// so an index selected in the list also names the record to change. Changing the sort order stores
// the flag first, then sorts the table and fills the list anew.
constexpr std::array kTabStops = {20};

QString LineOf(const AIniRecord& record) {
  return TextToQString((record.Code() + "\t" + record.Text()).View());
}

}  // namespace

// The caption is both the window title and the name of the section the table reads and writes, so
// a changed string would look for the codes elsewhere. If a control is missing, table_ stays null,
// which Add and SortChanged check for.
ACodesDialog::ACodesDialog(QWidget* parent, uint32_t helpContext, CodesKind kind)
    : ADialerDialog(kCodesDialogName, parent), file_(CodesFilePath()) {
  const unsigned captionId = kind == CodesKind::kArea ? IDS_AREACODES : IDS_COUNTRYCODES;
  MString caption(MStringId{static_cast<uint16_t>(captionId)});
  list_ = qobject_cast<ListBox*>(Control(IDC_CODELIST));
  sortBox_ = qobject_cast<QAbstractButton*>(Control(IDC_CODESORT));
  if (!list_ || !sortBox_) return;

  const bool byText = ReadCodesSortFlag(file_);
  table_ = std::make_unique<ACodeTable>(caption);
  table_->Load(file_);
  sortBox_->setChecked(byText);
  table_->SetSortByText(byText);

  list_->SetTabStops(kTabStops);
  list_->setUniformItemSizes(true);  // one line each, so a long list needs no measuring
  connect(list_, &ListBox::SelChange, this, &ACodesDialog::UpdateButtons);
  connect(list_, &ListBox::DoubleClick, this, &ACodesDialog::Delete);
  FillList();
  setWindowTitle(TextToQString(caption.View()));
  SetHelp(helpContext, HELP_CONTEXT);
}

// Painting is off during the refill. Clearing the list drops the selection, so the buttons are set
// again at the end.
void ACodesDialog::FillList() {
  list_->setUpdatesEnabled(false);
  list_->clear();
  // One insertion of all lines: a list of thousands of codes fills at once.
  QStringList lines;
  lines.reserve(table_->GetCount());
  for (int i = 0; i < table_->GetCount(); ++i) lines << LineOf(*table_->GetAt(i));
  list_->addItems(lines);
  list_->setUpdatesEnabled(true);
  list_->update();
  UpdateButtons();
}

void ACodesDialog::UpdateButtons() {
  const bool selected = list_ && list_->CurrentSelection() >= 0;
  if (QWidget* edit = Control(IDC_CODEEDIT)) edit->setEnabled(selected);
  if (QWidget* remove = Control(IDC_CODEDELETE)) remove->setEnabled(selected);
}

void ACodesDialog::InsertLine(int position, const AIniRecord& record) {
  list_->InsertString(position, LineOf(record));
  list_->SetCurrentSelection(position);
}

void ACodesDialog::SaveTable() {
  if (table_->Save(file_)) return;
  // The list keeps the change: the user sees what could not be stored and may try again.
  ShowSaveFailed(this, MStringId{IDS_CODESSAVEFAILED}, file_);
}

// The record enters the table first, because only the table knows its sorted position.
void ACodesDialog::Add() {
  if (!table_) return;
  ACodeAddDialog entry(this);
  if (entry.exec() != IDOK) return;
  auto record = MakeRef<AIniRecord>(entry.Code(), entry.Text());
  const int position = table_->Insert(record);
  WaitCursor wait;
  InsertLine(position, *record);
  UpdateButtons();
  SaveTable();
}

void ACodesDialog::Edit() {
  const int selected = list_ ? list_->CurrentSelection() : -1;
  if (selected < 0) return;
  MString line(QStringToText(list_->item(selected)->text(), MString::kMaxLength));
  // Undoes LineOf at the first tab: in "49<TAB>Germany" tab is 2, so Left(2) gives "49" and Mid(3)
  // gives "Germany".
  const int tab = line.FindChar('\t');
  MString code = tab < 0 ? line : line.Left(tab);
  MString text = tab < 0 ? MString() : line.Mid(tab + 1);

  ACodeEditDialog entry(this, code, text);
  if (entry.exec() != IDOK) return;
  WaitCursor wait;
  auto record = MakeRef<AIniRecord>(code, entry.Text());
  // The old record and its line both go before the insertion, so the new position is counted
  // without them. Sorted by text, changing A to D in A, B, C leaves B, C, and D goes in at 2 in
  // the table and the list alike.
  table_->Remove(selected);
  // takeItem gives up ownership of the item, so it is deleted here.
  delete list_->takeItem(selected);
  InsertLine(table_->Insert(record), *record);
  SaveTable();
  UpdateButtons();
}

// Also runs on a double click in the list, then without a Command signal. Any answer but Yes
// leaves everything as it was.
void ACodesDialog::Delete() {
  const int selected = list_ ? list_->CurrentSelection() : -1;
  if (selected < 0) return;
  MString question(MStringId{IDS_CODEDELETE});
  MString caption(MStringId{IDS_APPNAME});
  if (MessageBox(this, question.GetText(), caption.GetText(), MB_YESNO) != IDYES) return;
  WaitCursor wait;
  table_->Remove(selected);
  SaveTable();
  delete list_->takeItem(selected);
  // With nothing selected, a repeated Delete cannot hit the neighbouring entry.
  list_->SetCurrentSelection(-1);
  UpdateButtons();
}

// By now the box has its new state. The flag is written before anything is sorted, so a failed
// write leaves the table and the list in their old order.
void ACodesDialog::SortChanged() {
  if (!table_) return;
  WaitCursor wait;
  const bool byText = sortBox_->isChecked();
  if (!WriteCodesSortFlag(file_, byText)) {
    sortBox_->setChecked(!byText);  // the box shows the order the file keeps
    ShowSaveFailed(this, MStringId{IDS_CODESSAVEFAILED}, file_);
    return;
  }
  table_->SetSortByText(byText);
  FillList();
}

// Command is emitted before the handler, which may stay in a modal dialog for long. These four ids
// do not reach the base class.
void ACodesDialog::OnCommand(unsigned id) {
  switch (id) {
    case IDC_CODEADD:
      emit Command(id);
      Add();
      return;
    case IDC_CODEEDIT:
      emit Command(id);
      Edit();
      return;
    case IDC_CODEDELETE:
      emit Command(id);
      Delete();
      return;
    case IDC_CODESORT:
      emit Command(id);
      SortChanged();
      return;
    default: ADialerDialog::OnCommand(id);
  }
}

// Changes are saved as they are made, so the returned result does not tell whether to keep them.
int RunCodesDialog(QWidget* parent, uint32_t helpContext, CodesKind kind) {
  ACodesDialog dialog(parent, helpContext, kind);
  return dialog.exec();
}

}  // namespace zelp
