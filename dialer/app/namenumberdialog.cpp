// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/namenumberdialog.h"

#include <QLineEdit>

#include <algorithm>
#include <string>

#include "dialer/app/phonelistfile.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// As long as the dial form's number field takes; an entry already longer keeps its length.
constexpr int kFieldLimit = 255;
// What a line edit holds at most: far more than any limit, so a paste arrives whole enough for
// Save to tell the user it is too long.
constexpr int kWidestField = 32767;

int LimitFor(const MString& text) {
  return std::max(kFieldLimit, static_cast<int>(TextToQString(text.View()).size()));
}

// False, having said so and selected what does not fit, for a field longer than its limit. The
// field itself takes more, so that a long paste is never cut without a word.
bool FieldFits(QWidget* dialog, QLineEdit* field, int limit, unsigned textId) {
  const int length = static_cast<int>(field->text().size());
  if (length <= limit) return true;
  std::string text = MString(MStringId{static_cast<uint16_t>(textId)}).GetText();
  if (size_t at = text.find("%d"); at != std::string::npos)
    text.replace(at, 2, std::to_string(limit));
  MString caption(MStringId{IDS_APPNAME});
  MessageBox(dialog, text.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION);
  field->setFocus(Qt::OtherFocusReason);
  field->setSelection(limit, length - limit);
  return false;
}

}  // namespace

ANameNumberDialog::ANameNumberDialog(QWidget* parent, const MString& name, const MString& number)
    : ADialerDialog(IDD_NAMENUMBER, parent), name_(name), number_(number) {
  nameField_ = qobject_cast<QLineEdit*>(Control(IDC_NAME));
  numberField_ = qobject_cast<QLineEdit*>(Control(IDC_PHONE));
  if (!nameField_ || !numberField_) return;
  nameLimit_ = LimitFor(name_);
  numberLimit_ = LimitFor(number_);
  nameField_->setMaxLength(kWidestField);
  numberField_->setMaxLength(kWidestField);
  nameField_->setText(TextToQString(name_.View()));
  numberField_->setText(TextToQString(number_.View()));
  connect(nameField_, &QLineEdit::textChanged, this, &ANameNumberDialog::UpdateSave);
  connect(numberField_, &QLineEdit::textChanged, this, &ANameNumberDialog::UpdateSave);
  UpdateSave();
}

void ANameNumberDialog::UpdateSave() {
  if (QWidget* save = Control(IDOK))
    save->setEnabled(!nameField_->text().isEmpty() && !numberField_->text().isEmpty());
}

void ANameNumberDialog::OnCommand(unsigned id) {
  if (id == IDOK && nameField_ && numberField_) {
    QWidget* save = Control(IDOK);
    if (save && !save->isEnabled()) return;
    if (!FieldFits(this, nameField_, nameLimit_, IDS_NAMETOOLONG) ||
        !FieldFits(this, numberField_, numberLimit_, IDS_NUMBERTOOLONG))
      return;
    name_ = MString(QStringToText(nameField_->text(), kPhoneListLineCapacity));
    number_ =
        QuotePhoneListField(MString(QStringToText(numberField_->text(), kPhoneListLineCapacity)));
  }
  ADialerDialog::OnCommand(id);
}

}  // namespace zelp
