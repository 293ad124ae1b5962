// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ANameListDialog (resource 302): the names and numbers editor. It works on the phone list's
// lines as stored, kept sorted by the list without regard to case; Add, Edit and Delete change
// only the list, Save writes the whole list back to the file and ends with IDOK, Cancel drops
// every change. A Save that cannot write the file says so and keeps the editor open.
#pragma once

#include <vector>

#include "dialer/ui/dialerdialog.h"
#include "foundation/mstring.h"

namespace zelp {

class ListBox;

class ANameListDialog : public ADialerDialog {
  Q_OBJECT
 public:
  explicit ANameListDialog(QWidget* parent);

  void Add();
  void Edit();
  void Delete();
  void Save();

  bool IsModified() const { return modified_ != 0; }
  ListBox* Lines() const { return lines_; }
  std::vector<std::string> LineTexts() const;

 protected:
  void OnCommand(unsigned id) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void LoadLines();
  void UpdateButtons();
  void AddLineAndSelect(const MString& line);
  std::string LineBytes(int index) const;

  ListBox* lines_ = nullptr;
  uint16_t modified_ = 0;
};

}  // namespace zelp
