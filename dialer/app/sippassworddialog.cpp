// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/sippassworddialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include "dialer/sip/sessionpassword.h"
#include "platform/desktop/uitext.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/linedialog.h"

namespace zelp {
namespace {

// Fills the dialog's controls with a question built from string resources and the account, runs it
// modally and, on OK, stores the typed text for that account. The constructor prepares the text
// and the field, OnCommand takes the text out when OK comes, and AskSipPassword runs the whole and
// reduces the result to true or false.
std::string Text(unsigned id) { return MString(MStringId{static_cast<uint16_t>(id)}).GetText(); }

}  // namespace

ASipPasswordDialog::ASipPasswordDialog(QWidget* parent, const SipAccount& account, bool refused)
    : ADialerDialog(IDD_SIPPASSWORD, parent), account_(account) {
  // The settings' own words, shown as plain text (the label takes no markup).
  const std::string server = account.registrar.empty() ? account.address : account.registrar;
  question_ = FormatMessageText(Text(refused ? IDS_SIPPASSWORDREFUSED : IDS_SIPPASSWORDASKED),
                                {server, account.address}) +
              "\n\n" + Text(IDS_SIPPASSWORDKEPT);
  if (auto* label = qobject_cast<QLabel*>(Control(IDC_SIPASKTEXT))) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setText(TextToQString(question_));
  }
  password_ = qobject_cast<QLineEdit*>(Control(IDC_SIPASKPASSWORD));
  if (password_) password_->setFocus(Qt::OtherFocusReason);
}

void ASipPasswordDialog::OnCommand(unsigned id) {
  // Stored before the base class handles OK, so the password is in place when AskSipPassword
  // returns true. An empty field is stored too.
  if (id == IDOK && password_)
    KeepSessionPassword(account_, QStringToText(password_->text(), MString::kMaxLength));
  ADialerDialog::OnCommand(id);
}

bool AskSipPassword(QWidget* parent, const SipAccount& account, bool refused) {
  // A parent destroyed while exec() runs takes the dialog with it; the QPointer is then null and
  // the delete does nothing.
  QPointer<ASipPasswordDialog> dialog = new ASipPasswordDialog(parent, account, refused);
  const int result = dialog->exec();
  delete dialog.data();
  return result == IDOK;
}

}  // namespace zelp
