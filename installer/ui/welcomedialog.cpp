// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The welcome dialog.
#include "installer/ui/welcomedialog.h"

#include <QLineEdit>

#include "installer/engine/destination.h"
#include "installer/engine/showmessage.h"
#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/qtinstallerhost.h"
#include "installer/ui/statuswindow.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"

namespace zelp::installer {

// On the first showing the destination comes from OfferDestination and is stored in the context;
// on later ones the directory already there is shown again, with the plain install label.
WelcomeDialog::WelcomeDialog(InstallerContext& ctx, QtInstallerHost& host, bool firstTime,
                             QWidget* parent)
    : TemplateDialog(std::string_view(kWelcomeDialog), parent), ctx_(ctx) {
  host.AddWindow(this);
  setWindowTitle(TextToQString(MessageText(IDS_TITLE).Resolve()));
  auto* edit = qobject_cast<QLineEdit*>(Control(IDC_DESTINATION));
  if (edit) edit->setMaxLength(259);
  bool previously = false;
  if (firstTime) {
    OfferedDestination offered = OfferDestination(ctx_);
    ctx_.state.destinationDirectory = offered.directory;
    previously = offered.previouslyInstalled;
  }
  if (edit) edit->setText(TextToQString(ctx_.state.destinationDirectory));
  if (QWidget* w = Control(IDC_INSTALL_TO)) w->setVisible(!previously);
  if (QWidget* w = Control(IDC_PREVIOUSLY)) w->setVisible(previously);
  // Hiding one of the two labels can change the size needed, so the dialog is fitted before it is
  // centered.
  adjustSize();
  CenterDialog(this);
}

void WelcomeDialog::OnCommand(unsigned id) {
  if (id == IDCANCEL) {
    EndDialog(0);
    return;
  }
  if (id != IDOK) return;
  auto* edit = qobject_cast<QLineEdit*>(Control(IDC_DESTINATION));
  // The edit field limits characters, while this cut limits the bytes of the converted text. A
  // missing control counts as empty input.
  std::string typed = edit ? QStringToText(edit->text()).substr(0, 259) : "";
  if (typed.empty()) {
    ShowMessage(ctx_, this, IDS_ENTER_DIRECTORY, IDS_TITLE, MB_OK);
    if (edit) edit->setFocus();
    return;
  }
  // Stored before CreateDestination, which gets the directory only through the context. If
  // creation fails the dialog ends with 0, the same result as Cancel, and the context keeps the
  // new directory.
  ctx_.state.destinationDirectory = NormalizeDestination(typed);
  EndDialog(CreateDestination(ctx_, this) ? 1 : 0);
}

}  // namespace zelp::installer
