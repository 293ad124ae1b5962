// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CallWatcher: the dialer's watch for incoming calls while "WatchCalls" is on. It holds the
// Modem Settings port open through a CallerIdPort whenever no dialog claims it, waits for the
// port's input in the event loop (a socket notifier on the descriptor; the simulated modem, which
// has none, is looked at every kSimulatedLookMs), and tells of calls as a line does, through the
// LineEvents it was made with: LineIncomingCall as a call rings (again, with each RING and as its
// caller ID comes) and LineEnded once the ringing stops.
// Caller ID is switched on on the port's events too: the program goes on meanwhile. A
// port that will not open, vanishes or is held elsewhere is tried again every kRetryMs; a claim
// makes it let go at once, and kResumeMs after the last claim it takes the port back and switches
// caller ID on again. Switched off, it never touches the port. The trace (Debug) says what
// happened.
#pragma once

#include <QObject>

#include <memory>

#include "dialer/modem/calleridport.h"
#include "dialer/modem/line.h"
#include "dialer/modem/porthandover.h"
#include "foundation/mstring.h"
#include "platform/timerqueue.h"

class QSocketNotifier;

namespace zelp {

class CallWatcher final : public QObject,
                          private PortWatcher,
                          private TimerTarget,
                          private CallerIdPort::StartDone,
                          private ModemLine::InputWatch {
  Q_OBJECT
 public:
  static constexpr uint32_t kRetryMs = 5000;
  static constexpr uint32_t kResumeMs = 1000;
  static constexpr uint32_t kSimulatedLookMs = 250;

  // iniFile: the dialer's settings ("Modem Settings" for the port, "ZELP Dialer" for the caller
  // ID command kept from the last start).
  // ports: the program's, told of every claim on a port while the watch is on; events hears the
  // calls. Both must outlive the watcher.
  CallWatcher(const MString& iniFile, PortHandover& ports, LineEvents& events,
              QObject* parent = nullptr);
  ~CallWatcher() override;

  void SetEnabled(bool on);
  bool Enabled() const { return enabled_; }
  // The port is held and caller ID is on (or known to be off).
  bool Watching() const { return port_ && port_->Watching() && !port_->Starting(); }
  // The port is held and caller ID is being switched on.
  bool Starting() const { return port_ && port_->Starting(); }
  CallerIdPort* Port() const { return port_.get(); }

 signals:
  // The caller ID command found at a start could not be kept in the settings file (said once
  // until a later one is kept). The watch goes on.
  void SettingsNotSaved();
  // Caller ID has been switched on (or found to be off) and the watch listens for calls.
  void Started();

 private:
  enum TimerId : unsigned { kRetryTimer = 1, kResumeTimer = 2, kLookTimer = 3, kEndTimer = 4 };

  void TryStart();
  void StopWatching();
  void Lost();
  void ReadPort(bool woken);
  void Deliver(const std::vector<CallEvent>& events);
  void ArmEndTimer();
  // The port's bytes: the start's answers while it goes on, else the calls.
  void InputArrived();

  void CallerIdStarted() override;
  bool WatchInput(int descriptor) override;
  void YieldPort(int16_t portNumber) override;
  void PortReleased(int16_t portNumber) override;
  void OnTimer(unsigned id) override;

  MString iniFile_;
  PortHandover& ports_;
  LineEvents& events_;
  bool enabled_ = false;
  bool saveFailureTold_ = false;
  std::unique_ptr<CallerIdPort> port_;
  std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace zelp
