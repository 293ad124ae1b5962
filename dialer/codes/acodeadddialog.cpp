// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/codes/acodeadddialog.h"

#include <QLineEdit>

#include "dialer/codes/acodetable.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "resources/zelpdial/codesdialogs.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

constexpr int kMaxCodeLength = 3;

}  // namespace

bool AcceptCode(QWidget* dialog, const MString& code) {
  const CodeFault fault = FindCodeFault(code);
  if (fault == CodeFault::kNone) return true;
  MString text(MStringId{static_cast<uint16_t>(CodeFaultMessage(fault))});
  MString caption(MStringId{IDS_APPNAME});
  MessageBox(dialog, text.GetText(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
  return false;
}

ACodeAddDialog::ACodeAddDialog(QWidget* parent) : ADialerDialog(kCodeAddDialogName, parent) {
  codeField_ = qobject_cast<QLineEdit*>(Control(IDC_CODEFIELD));
  textField_ = qobject_cast<QLineEdit*>(Control(IDC_CODETEXT));
  // Without both fields nothing is connected, and OnCommand passes IDOK straight to the base
  // class.
  if (!codeField_ || !textField_) return;
  codeField_->setMaxLength(kMaxCodeLength);
  textField_->setMaxLength(kMaxCodeTextLength);
  connect(codeField_, &QLineEdit::textChanged, this, &ACodeAddDialog::UpdateOk);
  connect(textField_, &QLineEdit::textChanged, this, &ACodeAddDialog::UpdateOk);
  UpdateOk();
}

void ACodeAddDialog::UpdateOk() {
  if (QWidget* ok = Control(IDOK))
    ok->setEnabled(!codeField_->text().isEmpty() && !textField_->text().isEmpty());
}

void ACodeAddDialog::OnCommand(unsigned id) {
  if (id == IDOK && codeField_ && textField_) {
    QWidget* ok = Control(IDOK);
    if (ok && !ok->isEnabled()) return;  // Enter while a field is empty
    MString code(QStringToText(codeField_->text()));
    if (!AcceptCode(this, code)) return;
    // The file keeps a code without its blanks: the list shows it so, and a code that is the
    // same once trimmed is the same code.
    code_ = code.TrimLeft().TrimRight();
    text_ = MString(QStringToText(textField_->text(), MString::kMaxLength));
  }
  ADialerDialog::OnCommand(id);
}

}  // namespace zelp
