// Waiting in a test for something the event loop brings about (a window shown, a message heard,
// another process done): the loop runs until done() holds or ms of host time have passed.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <functional>

namespace zelp::testing {

// done()'s last answer: false when it did not come within ms.
inline bool WaitFor(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < ms)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

// A started process's end within ms, also when the event loop took it in before the call (where
// QProcess::waitForFinished alone answers false).
inline bool WaitForEnd(QProcess& process, int ms = 10000) {
  return process.state() == QProcess::NotRunning || process.waitForFinished(ms) ||
         process.state() == QProcess::NotRunning;
}

}  // namespace zelp::testing
