// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ADialerDialog: what every modal dialog of the dialer shares, its help and its placement. A dialog
// carries a help data value and command, both 0 until its opener calls SetHelp; the Help button
// (57669) is enabled only while one of them is set. Help and F1 go to ShowDialerHelp; without a
// setting they ask for the dialog's automatic context, which opens the help contents. A dialog
// centres itself over its parent as it first shows, or on the screen when it says so.
#pragma once

#include <cstdint>

#include "dialer/ui/helprouting.h"
#include "platform/desktop/templatedialog.h"

namespace zelp {

class ADialerDialog : public TemplateDialog {
  Q_OBJECT
 public:
  using TemplateDialog::TemplateDialog;

  // HELP_CONTEXT with the dialog's context, or HELP_INDEX with 0 for the contents.
  void SetHelp(uint32_t data, unsigned command);
  // What Help and F1 ask for now.
  HelpRequest HelpRequestNow() const;

 protected:
  enum class Placement { OverParent, OnScreen };
  void SetPlacement(Placement placement) { placement_ = placement; }

  // ID_HELP shows help; everything else as TemplateDialog.
  void OnCommand(unsigned id) override;
  // Centres the dialog as it first shows, within the screen.
  void showEvent(QShowEvent* event) override;

 private:
  uint32_t helpData_ = 0;
  unsigned helpCommand_ = 0;
  unsigned helpNumber_ = 0;  // 0: the resource number
  Placement placement_ = Placement::OverParent;
  bool centred_ = false;
};

}  // namespace zelp
