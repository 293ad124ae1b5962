// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The background window and the order of the installer's steps.
#include "installer/ui/installerwindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "installer/engine/filemanageraddons.h"
#include "installer/engine/loadline.h"
#include "installer/engine/runremoval.h"
#include "installer/engine/showmessage.h"
#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/installtypedialog.h"
#include "installer/ui/statuswindow.h"
#include "installer/ui/welcomedialog.h"
#include "platform/bus/programbus.h"
#include "platform/bus/registeredmessages.h"
#include "platform/bus/windowmessages.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/uitext.h"
#include "platform/dospath.h"

namespace zelp::installer {
namespace {

// The window covers the screen behind the dialogs and runs the installer as a chain of steps.
// Create loads what the steps need and starts a timer, whose end posts Start; Welcome and Choose
// follow, and Choose comes round again after an install or removal until the user leaves or
// accepts the closing prompt. Each step shares ctx_ and posts its successor through the event
// queue.
constexpr unsigned kDelayTimer = 1;
constexpr uint32_t kDelayMs = 3000;
constexpr int kKillTimeoutMs = 5000;

// Rows are fetched with scanLine because QImage may pad them; the top byte is set to 0xFF to make
// each pixel opaque.
QImage ToQImage(const DibImage& dib) {
  QImage image(dib.width, dib.height, QImage::Format_RGB32);
  for (int y = 0; y < dib.height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < dib.width; ++x) row[x] = 0xFF000000u | dib.PixelRgb(x, y);
  }
  return image;
}

}  // namespace

InstallerWindow::InstallerWindow(std::string sourceDirectory, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      ctx_(std::make_unique<InstallerContext>(host_, std::move(sourceDirectory))),
      timer_([this](unsigned id) {
        // The timer would otherwise fire again and post a second Start.
        timer_.Kill(id);
        PostStep(InstallerStep::Start);
      }) {
  setWindowTitle(TextToQString(MessageText(IDS_TITLE).Resolve()));
  setObjectName(QStringLiteral("ZELP Dialer Install Program"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  setAutoFillBackground(true);
  if (QScreen* screen = QGuiApplication::primaryScreen())
    setGeometry(QRect(QPoint(0, 0), screen->size()));
  host_.AddWindow(this);
  // Both callbacks are defaults that can be replaced, so leaving the program is not fixed in the
  // steps themselves.
  exitWindows = [this](bool) {
    End();
    return true;
  };
  onEnd = [] { QCoreApplication::exit(0); };
}

// Left to Qt, the status window would be deleted as a child in the QWidget destructor, after
// zelpr_ is already gone.
InstallerWindow::~InstallerWindow() {
  delete status_;  // before the library whose control it holds goes
  status_ = nullptr;
  zelpr_.Free();
}

// On false the timer was not started, so no step will run. The library has to be loaded before the
// StatusWindow is made, as that holds one of its controls.
bool InstallerWindow::Create() {
  LoadImage();
  killTaskmanMessage_ = RegisterWindowMessage("ZELP_KILL_TASKMAN_APPS");
  if (!ctx_->script.Exists()) {
    ShowMessage(*ctx_, this, IDS_NO_SCRIPT, IDS_TITLE, MB_OK);
    return false;
  }
  if (!zelpr_.Load(ctx_->state.sourceDirectory + "ZELPR.DLL")) {
    ShowMessage(*ctx_, this, IDS_NO_ZELPR, IDS_TITLE, MB_OK | MB_ICONHAND);
    return false;
  }
  status_ = new StatusWindow(this);
  host_.AddWindow(status_);
  host_.SetStatusWindow(status_);
  status_->SetPosition(0);
  status_->SetRange(8);
  timer_.Set(kDelayTimer, kDelayMs);
  return true;
}

// A missing picture is reported but does not stop the install; the window then stays plain grey.
void InstallerWindow::LoadImage() {
  std::string path = ctx_->state.sourceDirectory + "zelpdib.bmp";
  ImageLoad result = LoadBackgroundImage(DosToHostPath(path), &image_);
  if (result == ImageLoad::CannotOpen) {
    std::string text = MessageText(IDS_CANNOT_OPEN).Resolve() + path;
    ShowMessage(*ctx_, this, text, IDS_TITLE, MB_OK | MB_ICONHAND);
  }
  hasImage_ = result == ImageLoad::Ok;
  if (hasImage_) tile_ = ToQImage(image_);
}

void InstallerWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(192, 192, 192));
  if (!hasImage_) return;
  for (auto [x, y] : TileOrigins(width(), height(), tile_.width(), tile_.height()))
    p.drawImage(x, y, tile_);
}

// The queued call runs after the current step has returned, so going back and forth between Choose
// and Remove does not nest calls or dialogs.
void InstallerWindow::PostStep(InstallerStep step) {
  QMetaObject::invokeMethod(
      this, [this, step] { RunStep(step); }, Qt::QueuedConnection);
}

void InstallerWindow::RunStep(InstallerStep step) {
  switch (step) {
    case InstallerStep::Start: PostStep(InstallerStep::Welcome); break;
    case InstallerStep::Welcome: Welcome(); break;
    case InstallerStep::Choose: Choose(); break;
    case InstallerStep::Remove: Remove(); break;
  }
}

// The flag tells the dialog whether this is its first showing.
void InstallerWindow::Welcome() {
  WelcomeDialog dialog(*ctx_, host_, !welcomeShown_, this);
  welcomeShown_ = true;
  if (dialog.exec() != 1) {
    End();
    return;
  }
  PostStep(InstallerStep::Choose);
}

void InstallerWindow::Choose() {
  // The broadcast needs the program bus, and the timeout keeps a program that does not answer from
  // blocking the installer.
  if (ProgramBusConnected()) SendMessageToAll(killTaskmanMessage_, 0, 0, kKillTimeoutMs);
  RefreshFileManagerAddOns(*ctx_);
  InstallTypeDialog dialog(*ctx_, host_, *status_, this);
  int result = dialog.exec();
  if (result == IDCANCEL) {
    End();
    return;
  }
  if (result == int(IDC_REMOVE)) {
    PostStep(InstallerStep::Remove);
    return;
  }
  // An accepted prompt returns without posting a step, which ends the chain; Cancel leads back to
  // the choice.
  if (result == int(IDC_INSTALL) &&
      RestartPrompt(ctx_->state.shareAdded ? IDS_REBOOT : IDS_RESTART_WINDOWS))
    return;
  PostStep(InstallerStep::Choose);
}

void InstallerWindow::Remove() {
  update();
  status_->ShowStatus();
  RunRemoval(*ctx_, this);
  status_->HideStatus();
  // If nothing was deleted, for instance, the load line is left alone and no closing prompt
  // appears.
  if (ctx_->state.filesDeleted) {
    RemoveFromLoadLine(*ctx_);
    if (RestartPrompt(IDS_REMOVED_RESTART)) return;
  }
  PostStep(InstallerStep::Choose);
}

// OK hides the window and calls exitWindows; if that returns false the question is asked again.
// The message has no parent because the window may be hidden by then. Cancel brings the window
// back.
bool InstallerWindow::RestartPrompt(unsigned text) {
  for (;;) {
    if (ShowMessage(*ctx_, nullptr, text, IDS_TITLE, MB_ICONQUESTION | MB_OKCANCEL) != IDOK) {
      showNormal();
      return false;
    }
    hide();
    if (exitWindows(ctx_->state.shareAdded)) return true;
  }
}

void InstallerWindow::End() {
  hide();
  if (onEnd) onEnd();
}

}  // namespace zelp::installer
