// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DLG_WELCOME: offers the destination (a previous install when one is recorded) and, on
// Continue, takes the typed directory in its normal form and creates it with its
// subdirectories. exec() gives 1 to go on, 0 to end the installer.
#pragma once

#include "installer/engine/installercontext.h"
#include "platform/desktop/templatedialog.h"

namespace zelp::installer {

class QtInstallerHost;

class WelcomeDialog : public TemplateDialog {
  Q_OBJECT
 public:
  // firstTime: offer the destination from the records and the script (the dialog opens once).
  WelcomeDialog(InstallerContext& ctx, QtInstallerHost& host, bool firstTime, QWidget* parent);

 protected:
  void OnCommand(unsigned id) override;

 private:
  InstallerContext& ctx_;
};

}  // namespace zelp::installer
