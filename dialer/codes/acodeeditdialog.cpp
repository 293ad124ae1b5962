// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/codes/acodeeditdialog.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

#include "dialer/codes/acodeadddialog.h"
#include "dialer/codes/acodetable.h"
#include "platform/desktop/uitext.h"
#include "resources/zelpdial/codesdialogs.h"

namespace zelp {

// Shows one code with its text and hands back a changed text through Text(). Typing runs UpdateOk,
// which keeps OK disabled while the field is empty; OnCommand stores the text before the base
// class handles OK. After Cancel or a refused code, text_ is still the one passed in.
ACodeEditDialog::ACodeEditDialog(QWidget* parent, const MString& code, const MString& text)
    : ADialerDialog(kCodeEditDialogName, parent), code_(code), text_(text) {
  if (auto* shown = qobject_cast<QLabel*>(Control(IDC_CODESHOWN)))
    shown->setText(TextToQString(code.View()));
  textField_ = qobject_cast<QLineEdit*>(Control(IDC_CODETEXT));
  if (!textField_) return;
  // A text the file already holds longer than a new one may be is kept whole.
  const QString shownText = TextToQString(text.View());
  textField_->setMaxLength(std::max(kMaxCodeTextLength, static_cast<int>(shownText.size())));
  textField_->setText(shownText);
  connect(textField_, &QLineEdit::textChanged, this, &ACodeEditDialog::UpdateOk);
  // The text was set before the signal was connected, so OK gets its first state here.
  UpdateOk();
}

void ACodeEditDialog::UpdateOk() {
  if (QWidget* ok = Control(IDOK)) ok->setEnabled(!textField_->text().isEmpty());
}

void ACodeEditDialog::OnCommand(unsigned id) {
  if (id == IDOK && textField_) {
    QWidget* ok = Control(IDOK);
    // OnCommand can arrive with OK disabled, and an empty text must not be stored.
    if (ok && !ok->isEnabled()) return;
    if (!AcceptCode(this, code_)) return;
    text_ = MString(QStringToText(textField_->text(), MString::kMaxLength));
  }
  ADialerDialog::OnCommand(id);
}

}  // namespace zelp
