// ADialerDialog: what every modal dialog of the dialer shares, its help. A dialog carries a help
// data value and command, both 0 until its opener calls SetHelp; the Help button (57669) is
// enabled only while one of them is set. Help and F1 go to the application's ShowHelp; without a
// setting they ask for the dialog's automatic context, which opens the help contents.
#pragma once

#include <cstdint>

#include "dialer/app/helprouting.h"
#include "platform/desktop/templatedialog.h"

namespace zelp {

class ADialerDialog : public TemplateDialog {
  Q_OBJECT
 public:
  using TemplateDialog::TemplateDialog;

  // HELP_CONTEXT with the dialog's context, or HELP_INDEX with 0 for the contents.
  void SetHelp(uint32_t data, unsigned command);
  // What Help and F1 ask ShowHelp for now.
  HelpRequest HelpRequestNow() const;

 protected:
  // ID_HELP shows help; everything else as TemplateDialog.
  void OnCommand(unsigned id) override;
  // Centres the dialog over its parent as it first shows, within the screen.
  void showEvent(QShowEvent* event) override;

 private:
  uint32_t helpData_ = 0;
  unsigned helpCommand_ = 0;
  unsigned helpNumber_ = 0;  // 0: the resource number
  bool centred_ = false;
};

}  // namespace zelp
