// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/terminationsignals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"

namespace zelp {
namespace {

// The write end is all the handler touches: one byte per signal, the signal's number.
int pipeEnds[2] = {-1, -1};
struct sigaction previousTerm {
}, previousHup{};

bool& EndedBySignal() {
  static bool ended = false;
  return ended;
}

void OnSignal(int signal) {
  const int saved = errno;
  const unsigned char number = static_cast<unsigned char>(signal);
  [[maybe_unused]] ssize_t written = write(pipeEnds[1], &number, 1);
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> onSignal)
    : onSignal_(std::move(onSignal)) {
  if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(pipeEnds[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::Drain);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previousTerm);
  sigaction(SIGHUP, &action, &previousHup);
}

TerminationSignals::~TerminationSignals() {
  if (!notifier_) return;
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGHUP, &previousHup, nullptr);
  notifier_.reset();
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  pipeEnds[0] = pipeEnds[1] = -1;
}

void TerminationSignals::Drain() {
  unsigned char number = 0;
  while (read(pipeEnds[0], &number, 1) == 1)
    if (onSignal_) onSignal_(number);
}

bool DialerEndedBySignal() { return EndedBySignal(); }

void EndDialerOnSignal() {
  // As the installer's kill messages end it: every Dial dialog hangs up, every modal dialog ends,
  // then the main window closes.
  if (ADialerApp* app = TheDialerApp(); app != nullptr && app->MainWindow() != nullptr) {
    app->MainWindow()->EndProgram();
    return;
  }
  EndedBySignal() = true;
  QCoreApplication::exit(0);
}

}  // namespace zelp
