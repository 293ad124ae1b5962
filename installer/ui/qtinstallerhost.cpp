// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's host on the screen.
#include "installer/ui/qtinstallerhost.h"

#include <QCoreApplication>

#include "installer/ui/statuswindow.h"
#include "platform/bus/programbus.h"
#include "platform/bus/windowmessages.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"

namespace zelp::installer {
namespace {

constexpr unsigned FM_RELOAD_EXTENSIONS = 0x0400 + 519;  // WM_USER + 519
constexpr int kSendTimeoutMs = 2000;

// The copy runs on this thread: each change of the status window is painted before the next file
// goes, and the window system's events are served, so the window never looks hung. Input waits
// until the run is over (the status window has no button, and the dialog behind it must not
// start a second run).
void ShowNow() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

void QtInstallerHost::SetStatusWindow(StatusWindow* status) { status_ = status; }

void QtInstallerHost::AddWindow(QWidget* window) {
  std::erase_if(windows_, [](const QPointer<QWidget>& w) { return w.isNull(); });
  windows_.emplace_back(window);
}

QWidget* QtInstallerHost::Live(Owner owner) {
  for (const QPointer<QWidget>& w : windows_) {
    if (w && w.data() == owner) return w.data();
  }
  return nullptr;
}

bool QtInstallerHost::IsWindow(Owner owner) { return Live(owner) != nullptr; }

std::string QtInstallerHost::WindowTitle(Owner owner) {
  QWidget* w = Live(owner);
  return w ? QStringToText(w->windowTitle()) : std::string();
}

int QtInstallerHost::MessageBox(Owner owner, const std::string& text, const std::string& caption,
                                unsigned style) {
  return zelp::MessageBox(Live(owner), text.c_str(), caption.c_str(), style);
}

void QtInstallerHost::SetStatusText(int controlId, const std::string& text) {
  if (!status_) return;
  status_->SetText(controlId, text);
  ShowNow();
}

void QtInstallerHost::SetProgressRange(int steps) {
  if (status_) status_->SetRange(steps);
}

void QtInstallerHost::SetProgressPosition(int steps) {
  if (!status_) return;
  status_->SetPosition(steps);
  ShowNow();
}

// No file manager of this desktop loads the maker's extension; the message still goes out to
// every program of the family, and waiting events are served after it.
void QtInstallerHost::SendFileManagerReload() {
  if (ProgramBusConnected()) SendMessageToAll(FM_RELOAD_EXTENSIONS, 0, 0, kSendTimeoutMs);
  QCoreApplication::processEvents();
}

bool QtInstallerHost::BeginProgramManager(Owner) { return progman_.Begin(); }

void QtInstallerHost::ExecuteProgramManager(const std::string& command) {
  progman_.Execute(command);
}

void QtInstallerHost::EndProgramManager(Owner client) {
  progman_.End();
  if (QWidget* w = Live(client)) {
    w->activateWindow();
    w->setFocus();
  }
}

}  // namespace zelp::installer
