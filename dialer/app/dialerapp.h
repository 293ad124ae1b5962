// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer application: starts one copy per desktop session (a second start wakes the first
// and ends), resolves the settings and codes files next to the program, starts the core
// services, creates the main window, runs the start-up checks, and tears it down in order.
// Every failure of start-up ends the program silently, as the desktop expects of a second copy.
#pragma once

#include <cstdint>
#include <memory>

#include "dialer/app/dialerfiles.h"
#include "foundation/mstring.h"
#include "platform/winexec.h"

namespace zelp {

class ADialerFrame;
class IntlChangeNotifier;

class ADialerApp {
 public:
  explicit ADialerApp(int showState = SW_SHOWNORMAL);
  ~ADialerApp();
  ADialerApp(const ADialerApp&) = delete;
  ADialerApp& operator=(const ADialerApp&) = delete;

  // False ends the program at once (another copy runs, or something needed could not start).
  bool StartUp();
  // Exit in order; returns the program's exit code.
  int ShutDown();
  // Every help request of the program passes here (automatic contexts become the contents).
  void ShowHelp(uint32_t data, unsigned command);

  ADialerFrame* MainWindow() const { return mainWindow_.get(); }
  IntlChangeNotifier* IntlNotifier() const { return intlNotifier_.get(); }
  bool CoreStarted() const { return coreStarted_; }

 private:
  void RunStartUpChecks();

  // Holds the calendar library for the program's life and hears [intl] changes.
  std::unique_ptr<IntlChangeNotifier> intlNotifier_;
  std::unique_ptr<ADialerFrame> mainWindow_;
  bool coreStarted_ = false;
  int showState_;
};

// The running application (nullptr before its construction and after its destruction).
ADialerApp* TheDialerApp();

}  // namespace zelp
