// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ACodeAddDialog ("DIALOGCODEADD"): takes the code (at most 3 characters) and the text of a new
// list entry. OK is enabled only while both fields hold text; it ends with IDOK and keeps the
// text as typed and the code without leading or trailing blanks (as the file will store it),
// unless the codes file cannot hold the code: then a message says why and the dialog stays open.
// Cancel ends with IDCANCEL.
#pragma once

#include "dialer/ui/dialerdialog.h"
#include "foundation/mstring.h"

class QLineEdit;

namespace zelp {

// False, having told the user why over dialog, for a code the codes file cannot hold.
bool AcceptCode(QWidget* dialog, const MString& code);

class ACodeAddDialog : public ADialerDialog {
  Q_OBJECT
 public:
  explicit ACodeAddDialog(QWidget* parent);

  const MString& Code() const { return code_; }
  const MString& Text() const { return text_; }
  QLineEdit* CodeField() const { return codeField_; }
  QLineEdit* TextField() const { return textField_; }

 protected:
  void OnCommand(unsigned id) override;

 private:
  void UpdateOk();

  MString code_;
  MString text_;
  QLineEdit* codeField_ = nullptr;
  QLineEdit* textField_ = nullptr;
};

}  // namespace zelp
