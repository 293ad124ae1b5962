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

// What a signal does to the dialer: each open Dial dialog hangs up and closes, then every event
// loop ends, so that the program's normal shutdown runs.
void EndDialerOnSignal();
// True once EndDialerOnSignal ran: a signal during start-up ends the program before its loop.
bool DialerEndedBySignal();

}  // namespace zelp
