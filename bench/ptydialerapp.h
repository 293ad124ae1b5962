// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// PtyDialerApp: a benchmark's Qt application with what the Dial dialog needs, on a private ZELP
// root whose COM1 is a pseudo-terminal (PtyModemRoot): the classic look, the program's timers
// on the Qt loop, the dialer's resources and control classes, and COM1 at 9600 baud in
// ZELPDIAL.INI. Check Ok() first; Problem() says what failed.
#pragma once

#include <QApplication>

#include <cerrno>
#include <cstring>
#include <string>

#include "bench/ptymodemroot.h"
#include "controls/controlclasses.h"
#include "platform/desktop/classiclook.h"
#include "platform/desktop/timerdriver.h"
#include "platform/profile.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp::bench {

class PtyDialerApp {
 public:
  static constexpr const char* kIni = "C:\\ZELPDIAL.INI";

  PtyDialerApp(int& argc, char** argv) : app_(argc, argv) {
    if (!modem_.Ok()) {
      problem_ = std::string("openpty: ") + std::strerror(modem_.OpenError());
      return;
    }
    ApplyClassicLook(app_);
    InstallDesktopTimerDriver();  // the dialog's poll and time-out run on the program's timers
    RegisterDialerResources();
    if (!RegisterControlClasses()) {
      problem_ = "the control classes did not register";
      return;
    }
    Set("Port", "1");
    Set("Baud", "9600");
  }

  bool Ok() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }
  const PtyModemRoot& Modem() const { return modem_; }
  // A [Modem Settings] entry of ZELPDIAL.INI.
  void Set(const char* key, const char* value) {
    WritePrivateProfileString("Modem Settings", key, value, kIni);
  }

 private:
  PtyModemRoot modem_;
  QApplication app_;
  std::string problem_;
};

}  // namespace zelp::bench
