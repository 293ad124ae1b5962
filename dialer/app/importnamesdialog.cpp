// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/importnamesdialog.h"

#include <QLabel>
#include <QStringList>

#include <array>

#include "dialer/ui/helpcontexts.h"
#include "dialer/ui/savefailedmessage.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/uitext.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Previews the names an import would add and writes them to the phone list when the user agrees.
// ShowPlan keeps the plan and fills the list and the summary from it; ShowWaiting empties all of
// that until a later ShowPlan brings a new plan. OK leads to Add, which saves the plan held at
// that moment, so the plan and the lines on screen have to change together.
constexpr std::array kPreviewTabStops = {120};

}  // namespace

AImportNamesDialog::AImportNamesDialog(QWidget* parent, const std::string& source, ImportPlan plan)
    : ADialerDialog(IDD_IMPORTNAMES, parent), source_(source) {
  entries_ = qobject_cast<ListBox*>(Control(IDC_IMPORTLIST));
  if (entries_) {
    entries_->SetTabStops(kPreviewTabStops);
    entries_->SetColumns(true);
  }
  ShowPlan(std::move(plan));
  SetHelp(kNamesEditorHelp, HELP_CONTEXT);
}

// May be called repeatedly; each call replaces the plan, the lines and the summary. The plan is
// stored before the controls are checked, so Add works on the latest one even if a control is
// missing.
void AImportNamesDialog::ShowPlan(ImportPlan plan, const std::string& note) {
  plan_ = std::move(plan);
  auto* summary = qobject_cast<QLabel*>(Control(IDC_IMPORTSUMMARY));
  if (!entries_ || !summary) return;
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(plan_.added.size()));
  for (const PhoneListEntry& entry : plan_.added)
    lines << TextToQString(entry.name.View()) + QLatin1Char('\t') +
                 TextToQString(entry.number.View());
  entries_->clear();
  entries_->addItems(lines);
  // Both texts get the same inserts in the same order: source, number added, number already known.
  // With 12 new and 3 known entries these are the source, 12 and 3.
  const uint16_t text = plan_.added.empty() ? IDS_IMPORTNOTHING : IDS_IMPORTSUMMARY;
  std::string said =
      FormatMessageText(MString(MStringId{text}).View(),
                        {source_, std::to_string(plan_.added.size()), std::to_string(plan_.known)});
  if (plan_.tooLong > 0)
    said += " " + FormatMessageText(
                      MString(MStringId{IDS_IMPORTTOOLONG}).View(),
                      {std::to_string(plan_.tooLong), std::to_string(kLongestImportedText)});
  if (!note.empty()) said += ' ' + note;
  summary->setText(TextToQString(said));
  if (QWidget* add = Control(IDOK)) add->setEnabled(!plan_.added.empty());
}

void AImportNamesDialog::ShowWaiting(const QString& text) {
  // Dropped along with the lines, so that OK cannot add the earlier plan while the next one is
  // awaited.
  plan_ = {};
  if (entries_) entries_->clear();
  if (auto* summary = qobject_cast<QLabel*>(Control(IDC_IMPORTSUMMARY))) summary->setText(text);
  if (QWidget* add = Control(IDOK)) add->setEnabled(false);
}

QString AImportNamesDialog::Summary() const {
  auto* summary = qobject_cast<QLabel*>(Control(IDC_IMPORTSUMMARY));
  return summary ? summary->text() : QString();
}

bool AImportNamesDialog::Add() {
  const MString path = PhoneListPath();
  if (!AddToPhoneList(path, plan_.added)) {
    // The dialog stays open with its plan intact, so the user can press OK again or cancel.
    ShowSaveFailed(this, MStringId{IDS_SAVEFAILED}, path);
    return false;
  }
  EndDialog(IDOK);
  return true;
}

void AImportNamesDialog::OnCommand(unsigned id) {
  // OK ends here even with nothing to add: passing it on would hand the base class an OK that
  // saved nothing. Other commands go to the base class.
  if (id == IDOK) {
    if (!plan_.added.empty()) Add();
    return;
  }
  ADialerDialog::OnCommand(id);
}

}  // namespace zelp
