// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// TerminationSignals: SIGTERM (a session ending, `kill`) and SIGHUP (the terminal gone) turned
// into a call on the Qt event loop, so that the program ends as on Exit, hanging up and releasing
// its port and the port's lock, instead of dying where it stood. One object at a time; it puts
// back the previous handlers when destroyed. Create it after the QApplication.
#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace zelp {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // onSignal runs on the event loop, once for each signal received.
  explicit TerminationSignals(std::function<void(int signal)> onSignal);
  ~TerminationSignals() override;
  TerminationSignals(const TerminationSignals&) = delete;
  TerminationSignals& operator=(const TerminationSignals&) = delete;

 private:
  void Drain();

  std::function<void(int)> onSignal_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

// What a signal does to the dialer: what the installer's kill messages do (each open Dial dialog
// hangs up, the modal dialogs end, the main window closes), or without a main window every event
// loop ends; either way the program's normal shutdown runs.
void EndDialerOnSignal();
// True once EndDialerOnSignal ended the loops without a main window: the program ends before its
// own loop.
bool DialerEndedBySignal();

}  // namespace zelp
