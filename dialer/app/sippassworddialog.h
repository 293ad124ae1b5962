// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ASipPasswordDialog (resource 331): asks for the SIP account's password when its server asks for
// one and the desktop keeps none for it. It says who asks for which account, and that the answer is
// kept in memory for this run only; OK keeps what was typed (for the SIP line to give the server),
// Cancel keeps nothing.
#pragma once

#include <string>

#include "dialer/sip/sipaccount.h"
#include "dialer/ui/dialerdialog.h"

class QLineEdit;

namespace zelp {

class ASipPasswordDialog : public ADialerDialog {
  Q_OBJECT
 public:
  // refused: the password given last was refused.
  ASipPasswordDialog(QWidget* parent, const SipAccount& account, bool refused);

  QLineEdit* PasswordField() const { return password_; }
  // The question as the dialog shows it.
  std::string Question() const { return question_; }

 protected:
  void OnCommand(unsigned id) override;

 private:
  SipAccount account_;
  std::string question_;
  QLineEdit* password_ = nullptr;
};

// Asks modally; true when OK kept a password for this run.
bool AskSipPassword(QWidget* parent, const SipAccount& account, bool refused);

}  // namespace zelp
