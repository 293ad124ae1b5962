// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/namelistdialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>

#include <algorithm>
#include <string>

#include "dialer/app/namenumberdialog.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/app/phonelistorder.h"
#include "dialer/ui/helpcontexts.h"
#include "dialer/ui/savefailedmessage.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "platform/openfile.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// The line's bytes as the file holds them, kept on an item whose text does not give them back.
constexpr int kStoredBytesRole = Qt::UserRole + 1;

}  // namespace

ANameListDialog::ANameListDialog(QWidget* parent) : ADialerDialog(IDD_NAMELIST, parent) {
  lines_ = qobject_cast<ListBox*>(Control(IDC_LINES));
  if (!lines_) return;
  connect(lines_, &ListBox::SelChange, this, &ANameListDialog::UpdateButtons);
  connect(lines_, &ListBox::DoubleClick, this, &ANameListDialog::Edit);
  LoadLines();
  SetHelp(kNamesEditorHelp, HELP_CONTEXT);
}

void ANameListDialog::LoadLines() {
  lines_->setUpdatesEnabled(false);
  lines_->clear();
  MString path = PhoneListPath();
  struct StoredLine {
    QString text;
    std::string bytes;
  };
  std::vector<StoredLine> stored;
  if (DosFileExists(path.View()))
    for (std::string& line : ReadPhoneListLines(path))
      stored.push_back({TextToQString(line), std::move(line)});
  // Sorted here as the list sorts (equal texts keep the file's order), then appended: one
  // sorted insertion per line would make a long list slow to open.
  std::stable_sort(stored.begin(), stored.end(), [](const StoredLine& a, const StoredLine& b) {
    return PhoneListLineBefore(a.text, b.text);
  });
  for (const StoredLine& line : stored) {
    const int index = lines_->InsertString(-1, line.text);
    // A line in another character set (Windows-1252, say) is saved as its own bytes while the
    // user leaves it alone; only a line typed here is written as UTF-8.
    if (QStringToText(line.text) != line.bytes)
      lines_->item(index)->setData(
          kStoredBytesRole,
          QByteArray(line.bytes.data(), static_cast<qsizetype>(line.bytes.size())));
  }
  lines_->setUpdatesEnabled(true);
  lines_->update();
  UpdateButtons();
}

// The bytes the file held for a line read from it, else the line typed here as UTF-8.
std::string ANameListDialog::LineBytes(int index) const {
  const QListWidgetItem* item = lines_->item(index);
  const QByteArray bytes = item->data(kStoredBytesRole).toByteArray();
  if (!bytes.isEmpty()) return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
  return QStringToText(item->text());
}

std::vector<std::string> ANameListDialog::LineTexts() const {
  std::vector<std::string> texts;
  for (int i = 0; lines_ && i < lines_->count(); ++i) texts.push_back(LineBytes(i));
  return texts;
}

void ANameListDialog::UpdateButtons() {
  bool selected = lines_ && lines_->CurrentSelection() >= 0;
  if (QWidget* edit = Control(IDC_EDIT)) edit->setEnabled(selected);
  if (QWidget* del = Control(IDC_DELETE)) del->setEnabled(selected);
  if (QWidget* save = Control(IDC_SAVE)) save->setEnabled(modified_ != 0);
}

void ANameListDialog::AddLineAndSelect(const MString& line) {
  int index = lines_->AddString(TextToQString(line.View()));
  if (index >= 0) {
    modified_ = 1;
    lines_->SetCurrentSelection(index);
  }
}

void ANameListDialog::Add() {
  ANameNumberDialog entry(this, MString(), MString());
  if (entry.exec() == IDOK) AddLineAndSelect(ComposePhoneListLine(entry.Name(), entry.Number()));
  UpdateButtons();
}

void ANameListDialog::Edit() {
  int selected = lines_->CurrentSelection();
  if (selected < 0) return;
  PhoneListEntry current;
  SplitPhoneListLine(LineBytes(selected), current);
  ANameNumberDialog entry(this, current.name, current.number);
  if (entry.exec() == IDOK) {
    delete lines_->takeItem(selected);
    modified_ = 1;
    AddLineAndSelect(ComposePhoneListLine(entry.Name(), entry.Number()));
  }
  UpdateButtons();
}

void ANameListDialog::Delete() {
  int selected = lines_->CurrentSelection();
  if (selected < 0) return;
  MString question(MStringId{IDS_CONFIRMDELETE});
  MString caption(MStringId{IDS_APPNAME});
  if (MessageBox(this, question.GetText(), caption.GetText(), MB_YESNO) == IDYES) {
    modified_ = 1;
    delete lines_->takeItem(selected);
    lines_->SetCurrentSelection(-1);
  }
  UpdateButtons();
}

void ANameListDialog::Save() {
  MString path = PhoneListPath();
  if (!WritePhoneListLines(path, LineTexts())) {
    // The old file is still whole; the user may free the disk or the directory and try again,
    // or cancel.
    ShowSaveFailed(this, MStringId{IDS_SAVEFAILED}, path);
    return;
  }
  EndDialog(IDOK);
}

void ANameListDialog::OnCommand(unsigned id) {
  switch (id) {
    case IDC_ADD:
      emit Command(id);
      Add();
      return;
    case IDC_EDIT:
      emit Command(id);
      Edit();
      return;
    case IDC_DELETE:
      emit Command(id);
      Delete();
      return;
    case IDC_SAVE:
      emit Command(id);
      Save();
      return;
    default: ADialerDialog::OnCommand(id);
  }
}

// Enter adds an entry while nothing is selected and edits the selected one otherwise, unless
// the focus is on a push button, which Enter presses.
void ANameListDialog::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  auto* focusButton = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || !lines_ ||
      (focusButton && focusButton->parentWidget() == this)) {
    ADialerDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  OnCommand(lines_->CurrentSelection() >= 0 ? IDC_EDIT : IDC_ADD);
}

}  // namespace zelp
