// Waiting in a test for something the event loop brings about (a window shown, a message heard,
// another process done): the loop runs until done() holds or ms of host time have passed.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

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

}  // namespace zelp::testing
