// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The install engine's host on the screen: message boxes over the platform's MessageBox with
// the installer's windows as owners, the status window, the File Manager broadcast and the
// Program Manager conversation. Owners are QWidget pointers; one that has gone counts as none.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "installer/engine/installerhost.h"
#include "installer/ui/progmanconversation.h"

namespace zelp::installer {

class StatusWindow;

class QtInstallerHost : public InstallerHost {
 public:
  void SetStatusWindow(StatusWindow* status);
  // A window that may own boxes (the background window, each dialog while it lives).
  void AddWindow(QWidget* window);

  bool IsWindow(Owner owner) override;
  std::string WindowTitle(Owner owner) override;
  int MessageBox(Owner owner, const std::string& text, const std::string& caption,
                 unsigned style) override;
  void SetStatusText(int controlId, const std::string& text) override;
  void SetProgressRange(int steps) override;
  void SetProgressPosition(int steps) override;
  void SendFileManagerReload() override;
  bool BeginProgramManager(Owner client) override;
  void ExecuteProgramManager(const std::string& command) override;
  void EndProgramManager(Owner client) override;

 private:
  QWidget* Live(Owner owner);
  std::vector<QPointer<QWidget>> windows_;
  QPointer<StatusWindow> status_;
  ProgmanConversation progman_;
};

}  // namespace zelp::installer
