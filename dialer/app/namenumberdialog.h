// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ANameNumberDialog (resource 303): edits one phone-list entry's name and number. It opens with
// the values given; Save (enabled only while both fields hold text) ends with IDOK and replaces
// them, the number wrapped in quotes when it holds a comma; Cancel ends with IDCANCEL. A field
// longer than the dial form takes (255 characters, or the entry's own length when it was longer)
// is not saved: a message says so and the characters past the limit are selected.
#pragma once

#include "dialer/ui/dialerdialog.h"
#include "foundation/mstring.h"

class QLineEdit;

namespace zelp {

class ANameNumberDialog : public ADialerDialog {
  Q_OBJECT
 public:
  ANameNumberDialog(QWidget* parent, const MString& name, const MString& number);

  const MString& Name() const { return name_; }
  // As stored in the phone list: quoted where needed.
  const MString& Number() const { return number_; }

  QLineEdit* NameField() const { return nameField_; }
  QLineEdit* NumberField() const { return numberField_; }

 protected:
  void OnCommand(unsigned id) override;

 private:
  void UpdateSave();

  MString name_;
  MString number_;
  int nameLimit_ = 0;
  int numberLimit_ = 0;
  QLineEdit* nameField_ = nullptr;
  QLineEdit* numberField_ = nullptr;
};

}  // namespace zelp
