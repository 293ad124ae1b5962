// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DLG_INSTALLTYPE: install, remove or leave. Install checks the space and runs the install
// with the status window shown (exec gives 1568 when it completed, 4 when it was cancelled);
// Remove asks first (1570); Exit Install gives 2. Remove is off while product 1 is not recorded.
#pragma once

#include "installer/engine/installercontext.h"
#include "platform/desktop/templatedialog.h"

namespace zelp::installer {

class QtInstallerHost;
class StatusWindow;

constexpr int kInstallCancelled = 4;

class InstallTypeDialog : public TemplateDialog {
  Q_OBJECT
 public:
  InstallTypeDialog(InstallerContext& ctx, QtInstallerHost& host, StatusWindow& status,
                    QWidget* parent);

 protected:
  void OnCommand(unsigned id) override;

 private:
  void ReadRecords();
  InstallerContext& ctx_;
  StatusWindow& status_;
};

}  // namespace zelp::installer
