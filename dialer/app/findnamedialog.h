// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AFindNameDialog (resource 304, File > Find Name...): a text field over a list of the entries
// whose name or number holds what is typed (see NameFinder), refilled on every keystroke.
// Enter, OK or a double click picks the selected entry (the first found when none is) and ends
// the dialog; the opener selects the picked entry in the main window's list.
#pragma once

#include <vector>

#include "dialer/app/namefinder.h"
#include "dialer/ui/dialerdialog.h"

class QLineEdit;

namespace zelp {

class ListBox;

class AFindNameDialog : public ADialerDialog {
  Q_OBJECT
 public:
  AFindNameDialog(QWidget* parent, const std::vector<NameFinder::Entry>& entries);

  // Shows the entries that hold text, the first of them selected.
  void Find(const QString& text);
  // The entry picked (an index into the entries given), -1 before a pick.
  int Picked() const { return picked_; }

  QLineEdit* Text() const { return text_; }
  ListBox* Found() const { return found_; }

 protected:
  void OnCommand(unsigned id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Pick();

  std::vector<NameFinder::Entry> entries_;
  NameFinder finder_;
  std::vector<int> shown_;  // the entry of each line of the list
  QLineEdit* text_ = nullptr;
  ListBox* found_ = nullptr;
  int picked_ = -1;
};

}  // namespace zelp
