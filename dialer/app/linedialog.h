// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ALineDialog (resource 330): which line the dialer's calls go on, the modem or a SIP account,
// and that account: address, registrar, authentication name, password and audio device. OK saves
// the choice and the fields to the settings file and the password to the desktop's Secret Service
// (never to the file); a failed write is reported and the dialog stays. Check registers with the
// fields as they stand and shows the registration's state in words as it changes; the dialog
// checks at once when it opens on a SIP account. Cancel changes nothing.
#pragma once

#include <memory>
#include <string>

#include "dialer/sip/sipaccount.h"
#include "dialer/ui/dialerdialog.h"
#include "foundation/mstring.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTimer;

namespace zelp {

class SipLine;
class LineEventsSink;

class ALineDialog : public ADialerDialog {
  Q_OBJECT
 public:
  static constexpr int kStateLookMs = 200;

  // settingsFile must outlive the dialog.
  ALineDialog(QWidget* parent, const MString& settingsFile);
  ~ALineDialog() override;

  // The state line's text as it shows now.
  std::string StateText() const;
  // The account as the fields hold it.
  SipAccount FieldsAccount() const;

 protected:
  void OnCommand(unsigned id) override;

 private:
  void ShowChoice();
  void Check();
  void ShowState();
  // OK's work: false when something could not be saved (the user has been told).
  bool Save();

  const MString& file_;
  QRadioButton* modem_ = nullptr;
  QRadioButton* sip_ = nullptr;
  QLineEdit* address_ = nullptr;
  QLineEdit* registrar_ = nullptr;
  QLineEdit* user_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLineEdit* audio_ = nullptr;
  QLabel* state_ = nullptr;
  QTimer* look_ = nullptr;
  std::string storedPassword_;
  std::string secretProblem_;  // why no password can be kept, "" when it can
  std::unique_ptr<LineEventsSink> events_;
  std::unique_ptr<SipLine> check_;  // the line Check registered, while the dialog is open
};

// Opens the Line dialog modally with its help topic; true when OK saved it.
bool RunLineDialog(QWidget* parent, const MString& settingsFile);

}  // namespace zelp
