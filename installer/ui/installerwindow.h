// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's full-screen background window, whose steps run the whole installer: welcome,
// then choose (install or remove) as often as the user likes, the removal, and the restart
// prompt. Each step is posted, so it runs after everything already waiting. Create() makes the
// checks of the window's creation; when it fails the message was shown and the program ends.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "installer/engine/backgroundimage.h"
#include "installer/engine/installercontext.h"
#include "installer/ui/qtinstallerhost.h"
#include "installer/ui/zelprlibrary.h"
#include "platform/desktop/timerdriver.h"

namespace zelp::installer {

class StatusWindow;

enum class InstallerStep { Start, Welcome, Choose, Remove };

class InstallerWindow : public QWidget {
  Q_OBJECT
 public:
  // sourceDirectory: the installer's own directory (DOS, ending in a backslash).
  explicit InstallerWindow(std::string sourceDirectory, QWidget* parent = nullptr);
  ~InstallerWindow() override;

  bool Create();
  void PostStep(InstallerStep step);

  // ExitWindows: ends the installer as Windows would (the default quits the application; the
  // host machine is never restarted). Returns false when the restart was refused.
  std::function<bool(bool reboot)> exitWindows;
  // The end of the installer (exit code 0).
  std::function<void()> onEnd;

  InstallerContext& Context() { return *ctx_; }
  StatusWindow* Status() const { return status_; }
  const DibImage& Image() const { return image_; }
  bool HasImage() const { return hasImage_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void RunStep(InstallerStep step);
  void Welcome();
  void Choose();
  void Remove();
  // True when the restart was accepted: the installer has ended and runs no further step.
  bool RestartPrompt(unsigned text);
  void LoadImage();
  void End();

  QtInstallerHost host_;
  std::unique_ptr<InstallerContext> ctx_;
  ZelprLibrary zelpr_;
  StatusWindow* status_ = nullptr;
  DibImage image_;
  bool hasImage_ = false;
  QImage tile_;
  bool welcomeShown_ = false;
  unsigned killTaskmanMessage_ = 0;
  WindowTimer timer_;
};

}  // namespace zelp::installer
