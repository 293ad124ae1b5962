// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The install-type dialog.
#include "installer/ui/installtypedialog.h"

#include "installer/engine/checkspace.h"
#include "installer/engine/installrecord.h"
#include "installer/engine/runinstall.h"
#include "installer/engine/showmessage.h"
#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/qtinstallerhost.h"
#include "installer/ui/statuswindow.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"

namespace zelp::installer {

InstallTypeDialog::InstallTypeDialog(InstallerContext& ctx, QtInstallerHost& host,
                                     StatusWindow& status, QWidget* parent)
    : TemplateDialog(std::string_view(kInstallTypeDialog), parent), ctx_(ctx), status_(status) {
  // The host looks message box owners up among the windows added here; a box for an unknown one
  // gets no parent.
  host.AddWindow(this);
  setWindowTitle(TextToQString(MessageText(IDS_TITLE).Resolve()));
  ReadRecords();
  // Sized before centring, since CenterDialog works from the frame's current size.
  adjustSize();
  CenterDialog(this);
}

void InstallTypeDialog::ReadRecords() {
  InstallRecord first = ReadInstallRecord(ctx_, 1);
  ReadInstallRecord(ctx_, 2);
  ReadInstallRecord(ctx_, 3);
  // Either directory is enough: a record with only a help directory still enables Remove.
  if (QWidget* remove = Control(IDC_REMOVE))
    remove->setEnabled(!first.programDirectory.empty() || !first.helpDirectory.empty());
}

void InstallTypeDialog::OnCommand(unsigned id) {
  switch (id) {
    case IDC_INSTALL: {
      // Too little space leaves the dialog open for another choice.
      if (!CheckSpace(ctx_, this)) return;
      // Called while this dialog is the active modal widget, which ShowStatus takes as the window
      // to stay above. It also clears the last run's texts and progress.
      status_.ShowStatus();
      int done = RunInstall(ctx_, this);
      status_.HideStatus();
      ReadRecords();
      EndDialog(done ? int(IDC_INSTALL) : kInstallCancelled);
      return;
    }
    case IDC_REMOVE:
      // Nothing is removed here: OK only ends the dialog with IDC_REMOVE, and another answer keeps
      // it open.
      if (ShowMessage(ctx_, this, IDS_CONFIRM_REMOVE, IDS_TITLE, MB_ICONQUESTION | MB_OKCANCEL) ==
          IDOK)
        EndDialog(int(IDC_REMOVE));
      return;
    case IDCANCEL: EndDialog(IDCANCEL); return;
    default: return;
  }
}

}  // namespace zelp::installer
