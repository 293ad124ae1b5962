// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting in a test for something the event loop brings about (a window shown, a message heard,
// another process done): the loop runs until done() holds or ms of host time have passed. The
// limit only keeps a broken program from hanging the run; a test that shows something does not
// happen serves the loop for a set time instead (ServeFor).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <functional>

namespace zelp::testing {

// done()'s last answer: false when it did not come within ms. done() is asked once a round, so
// it may also be the step that is tried again (a call until it is answered).
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    if (done()) return true;
    if (timer.elapsed() >= ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

// Serves the event loop for ms of host time.
inline void ServeFor(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// A started process's end within ms, also when the event loop took it in before the call (where
// QProcess::waitForFinished alone answers false).
inline bool WaitForEnd(QProcess& process, int ms = 10000) {
  return process.state() == QProcess::NotRunning || process.waitForFinished(ms) ||
         process.state() == QProcess::NotRunning;
}

}  // namespace zelp::testing
