// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DLG_STATUS: the modeless window that shows what an install or removal run does (phase line
// 103, file line 104, progress control 100 of class "zelpr"). Built hidden; each ShowStatus
// starts it empty with the progress at 0 of 0.
#pragma once

#include <string>

#include "platform/desktop/templatedialog.h"

namespace zelp::installer {

class StatusWindow : public TemplateDialog {
  Q_OBJECT
 public:
  explicit StatusWindow(QWidget* parent);

  void ShowStatus();
  void HideStatus();
  void SetText(int controlId, const std::string& text);
  void SetRange(int steps);
  void SetPosition(int steps);
  // What the progress control holds (-1 when there is none).
  int Range() const;
  int Position() const;

 protected:
  void OnCommand(unsigned id) override {}  // no buttons; Escape does not close it
};

// Moves a dialog to the middle of the screen horizontally and a third down, when that fits.
void CenterDialog(QWidget* dialog);

}  // namespace zelp::installer
