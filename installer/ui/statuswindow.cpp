// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The status window.
#include "installer/ui/statuswindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "platform/desktop/uitext.h"
#include "platform/stringtable.h"

namespace zelp::installer {
namespace {

// Shows a run's phase, current file and progress, and places dialogs on the screen. The text lines
// are plain labels, while the progress control is reached by method name through Qt's meta-object
// system, so this code needs no class declaration for it. Setters quietly do nothing when their
// control is absent.
QString Title() {
  char buffer[256];
  int n = LoadString(IDS_TITLE, buffer, sizeof buffer);
  return TextToQString(std::string_view(buffer, size_t(n > 0 ? n : 0)));
}

// The direct connection makes the call finish before value is read. A missing control or an
// unknown method leaves it at -1.
int InvokeInt(QWidget* control, const char* method) {
  int value = -1;
  if (control)
    QMetaObject::invokeMethod(control, method, Qt::DirectConnection, Q_RETURN_ARG(int, value));
  return value;
}

}  // namespace

void CenterDialog(QWidget* dialog) {
  QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QSize s = screen->size();
  QSize d = dialog->frameGeometry().size();
  int x = (s.width() - d.width()) / 2, y = (s.height() - d.height()) / 3;
  // On a 640 by 480 screen a 300 by 180 dialog goes to (170, 100). One as wide or as high as the
  // screen stays where it is.
  if (x > 0 && y > 0) dialog->move(x, y);
}

StatusWindow::StatusWindow(QWidget* parent)
    : TemplateDialog(std::string_view(kStatusDialog), parent) {
  setModal(false);
  setWindowTitle(Title());
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  setWindowRole(QStringLiteral("zelp-install-status"));  // for window-manager rules and tests
  CenterDialog(this);
}

void StatusWindow::ShowStatus() {
  SetText(IDC_STATUS_PHASE, "");
  SetText(IDC_STATUS_FILE, "");
  SetPosition(0);
  SetRange(0);
  // Shown from the install dialog, which is modal, the window must stay over it: a window
  // manager keeps a window over the one it is transient for, where two windows of the
  // background window are stacked as it likes (openbox raised the dialog over it with the run's
  // first question). The background window is its owner again once it is hidden.
  QWidget* over = QApplication::activeModalWidget();
  winId();
  if (over && over != this && over->windowHandle() && windowHandle())
    windowHandle()->setTransientParent(over->windowHandle());
  show();
  raise();
  CenterDialog(this);
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // on screen before the run
}

void StatusWindow::HideStatus() {
  hide();
  if (windowHandle() && parentWidget() && parentWidget()->window()->windowHandle())
    windowHandle()->setTransientParent(parentWidget()->window()->windowHandle());
}

void StatusWindow::SetText(int controlId, const std::string& text) {
  if (auto* label = qobject_cast<QLabel*>(Control(unsigned(controlId))))
    label->setText(TextToQString(text));
}

void StatusWindow::SetRange(int steps) {
  if (QWidget* c = Control(IDC_STATUS_PROGRESS))
    QMetaObject::invokeMethod(c, "SetRange", Q_ARG(int, steps));
}

void StatusWindow::SetPosition(int steps) {
  if (QWidget* c = Control(IDC_STATUS_PROGRESS))
    QMetaObject::invokeMethod(c, "SetPosition", Q_ARG(int, steps));
}

int StatusWindow::Range() const { return InvokeInt(Control(IDC_STATUS_PROGRESS), "Range"); }
int StatusWindow::Position() const { return InvokeInt(Control(IDC_STATUS_PROGRESS), "Position"); }

}  // namespace zelp::installer
