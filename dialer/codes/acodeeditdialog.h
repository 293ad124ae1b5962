// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ACodeEditDialog ("DIALOGCODEEDIT"): shows a list entry's code and lets the user change its
// text. OK is enabled only while the text field holds text; it ends with IDOK and keeps the new
// text. The code itself cannot be changed here; one the codes file cannot hold (from a file
// written by hand) is refused with the reason, so the user deletes it instead.
#pragma once

#include "dialer/ui/dialerdialog.h"
#include "foundation/mstring.h"

class QLineEdit;

namespace zelp {

class ACodeEditDialog : public ADialerDialog {
  Q_OBJECT
 public:
  ACodeEditDialog(QWidget* parent, const MString& code, const MString& text);

  const MString& Text() const { return text_; }
  QLineEdit* TextField() const { return textField_; }

 protected:
  void OnCommand(unsigned id) override;

 private:
  void UpdateOk();

  MString code_;
  MString text_;
  QLineEdit* textField_ = nullptr;
};

}  // namespace zelp
