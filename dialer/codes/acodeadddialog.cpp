#include "dialer/codes/acodeadddialog.h"

#include <QLineEdit>

#include "platform/desktop/uitext.h"
#include "resources/zelpdial/codesdialogs.h"

namespace zelp {
namespace {

constexpr int kMaxCodeLength = 3;

}  // namespace

ACodeAddDialog::ACodeAddDialog(QWidget* parent) : ADialerDialog(kCodeAddDialogName, parent) {
  codeField_ = qobject_cast<QLineEdit*>(Control(IDC_CODEFIELD));
  textField_ = qobject_cast<QLineEdit*>(Control(IDC_CODETEXT));
  if (!codeField_ || !textField_) return;
  codeField_->setMaxLength(kMaxCodeLength);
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
    code_ = MString(QStringToText(codeField_->text()));
    text_ = MString(QStringToText(textField_->text()));
  }
  ADialerDialog::OnCommand(id);
}

}  // namespace zelp
