/*
 * Edits a name and a number held as two strings, which the caller reads back after the dialog
 * ends. The constructor fills the fields from them, UpdateSave follows every change of text, and
 * OnCommand copies the fields back on IDOK only. After any other command the strings keep the
 * values given.
 */
#include "dialer/app/namenumberdialog.h"

#include <QLineEdit>

#include <algorithm>

#include "dialer/app/phonelistfile.h"
#include "platform/desktop/uitext.h"
#include "resources/zelpdial/dialogs.h"

namespace zelp {
namespace {

// As long as the dial form's number field takes; an entry already longer keeps its length.
constexpr int kFieldLimit = 255;

void LimitToFit(QLineEdit* field, const MString& text) {
  field->setMaxLength(std::max(kFieldLimit, static_cast<int>(TextToQString(text.View()).size())));
}

}  // namespace

ANameNumberDialog::ANameNumberDialog(QWidget* parent, const MString& name, const MString& number)
    : ADialerDialog(IDD_NAMENUMBER, parent), name_(name), number_(number) {
  nameField_ = qobject_cast<QLineEdit*>(Control(IDC_NAME));
  numberField_ = qobject_cast<QLineEdit*>(Control(IDC_PHONE));
  if (!nameField_ || !numberField_) return;
  // The limits come before the texts because QLineEdit cuts a text to its maximum length: a name
  // of 300 characters first gets a limit of 300.
  LimitToFit(nameField_, name_);
  LimitToFit(numberField_, number_);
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
    // Stops an IDOK that arrives by another way than the disabled button.
    if (save && !save->isEnabled()) return;
    name_ = MString(QStringToText(nameField_->text(), kPhoneListLineCapacity));
    // Unquoted, "555,12" would read back from the list as the number "12".
    number_ =
        QuotePhoneListField(MString(QStringToText(numberField_->text(), kPhoneListLineCapacity)));
  }
  ADialerDialog::OnCommand(id);
}

}  // namespace zelp
