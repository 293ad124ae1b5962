// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/callwatcher.h"

#include <QSocketNotifier>

#include "dialer/app/dialersettings.h"
#include "dialer/modem/modemsettings.h"
#include "foundation/inirecords.h"
#include "platform/tickclock.h"

namespace zelp {
namespace {

// Reads, ticks and the end timer's delay all take their time from this one monotonic clock, so a
// change of the wall clock cannot upset a deadline.
int64_t Now() { return CurrentClock().MonotonicMs(); }

}  // namespace

CallWatcher::CallWatcher(const MString& iniFile, PortHandover& ports, LineEvents& events,
                         QObject* parent)
    : QObject(parent), iniFile_(iniFile), ports_(ports), events_(events) {}

// Nothing is delivered to the LineEvents from here, unlike StopWatching, since a watcher being
// destroyed should not call out. The notifier goes before the port because it watches the port's
// descriptor.
CallWatcher::~CallWatcher() {
  if (ports_.Watcher() == this) ports_.SetWatcher(nullptr);
  Timers().KillAll(this);
  notifier_.reset();
  port_.reset();
}

void CallWatcher::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  if (on) {
    // Registered before the start, so that a claim made while caller ID is being switched on
    // already reaches YieldPort.
    ports_.SetWatcher(this);
    TryStart();
  } else {
    if (ports_.Watcher() == this) ports_.SetWatcher(nullptr);
    Timers().KillAll(this);
    StopWatching();
  }
}

void CallWatcher::TryStart() {
  // Either timer may have led here; with both cleared, the other cannot bring a second attempt.
  Timers().Kill(this, kRetryTimer);
  Timers().Kill(this, kResumeTimer);
  if (!enabled_ || Watching() || Starting()) return;
  const ModemSettings settings = ReadModemSettings(iniFile_);
  if (ports_.Claimed(settings.port)) return;  // a dialog has it; its release brings us back
  // A failed start leaves its port in port_, possibly with a notifier on its descriptor. The next
  // assignment destroys that port, so the notifier has to go first.
  notifier_.reset();
  port_ = std::make_unique<CallerIdPort>(settings);
  MIniString remembered = DialerSettings(iniFile_).CallerIdCommand();
  // This only begins the start: success comes later through CallerIdStarted, and a false return
  // means another try after 5000 ms.
  if (!port_->BeginStart(remembered.Get().View(), *this, this)) {
    Timers().Set(this, kRetryTimer, kRetryMs);
    return;
  }
}

void CallWatcher::CallerIdStarted() {
  MIniString remembered = DialerSettings(iniFile_).CallerIdCommand();
  // The settings are written only when the port answered and the command differs from the one
  // kept, so an ordinary start leaves the file alone.
  if (!port_->Silent() && port_->CallerIdCommand() != remembered.Get().View()) {
    if (remembered.Set(MString(port_->CallerIdCommand()))) {
      saveFailureTold_ = false;
    } else {
      // The next start tries them all again; the user hears of the file once, not every start.
      port_->Modem().Trace("call watch: the caller ID command could not be kept in %s",
                           iniFile_.GetText());
      if (!saveFailureTold_) emit SettingsNotSaved();
      saveFailureTold_ = true;
    }
  }
  // Without a descriptor or an existing notifier no event will announce input, so a timer looks
  // every 250 ms instead.
  if (!WatchInput(port_->InputDescriptor())) Timers().Set(this, kLookTimer, kSimulatedLookMs);
  ReadPort(false);  // what came while caller ID was being switched on
  emit Started();
}

// One notifier for the whole watch, from the start's first command on: the port's descriptor
// does not change while it is held.
bool CallWatcher::WatchInput(int descriptor) {
  if (descriptor < 0) return notifier_ != nullptr;
  if (!notifier_) {
    notifier_ = std::make_unique<QSocketNotifier>(descriptor, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, [this] { InputArrived(); });
  }
  return true;
}

void CallWatcher::InputArrived() {
  if (!port_) return;
  // Until the start is over the bytes are answers to its commands and belong to the port; ReadPort
  // would look for calls in them.
  if (port_->Starting()) return port_->InputReady();
  ReadPort(true);
}

void CallWatcher::StopWatching() {
  notifier_.reset();
  Timers().Kill(this, kLookTimer);
  Timers().Kill(this, kEndTimer);
  if (!port_) return;
  // Stopping can still yield events, such as the end of a call that was ringing, so they are
  // passed on before the port goes.
  Deliver(port_->Stop());
  port_.reset();  // the trace is saved as the modem goes
}

void CallWatcher::Lost() {
  StopWatching();
  // Tested after StopWatching, whose events may have led the listener to switch the watch off.
  if (enabled_) Timers().Set(this, kRetryTimer, kRetryMs);
}

void CallWatcher::ReadPort(bool woken) {
  if (!port_) return;
  Deliver(port_->Read(Now(), woken));
  // The port is tested again because a listener told of a call may claim it, and YieldPort then
  // resets port_ during Deliver.
  if (port_ && port_->Lost()) return Lost();
  ArmEndTimer();
}

void CallWatcher::ArmEndTimer() {
  Timers().Kill(this, kEndTimer);
  if (!port_) return;
  // The reader gives an absolute time and the timer wants a delay of at least 1 ms: a deadline of
  // 5000 seen at 5200 gives -200, which becomes 1.
  if (std::optional<int64_t> deadline = port_->Reader().NextDeadline())
    Timers().Set(this, kEndTimer, static_cast<uint32_t>(std::max<int64_t>(*deadline - Now(), 1)));
}

void CallWatcher::Deliver(const std::vector<CallEvent>& events) {
  for (const CallEvent& event : events) {
    if (event.kind == CallEvent::Kind::Ringing) events_.LineIncomingCall(event.call);
    else events_.LineEnded();
  }
}

void CallWatcher::YieldPort(int16_t portNumber) {
  // Port number 0 stands for whichever port is held; a claim on a different port leaves the watch
  // running.
  if (!port_ || (portNumber != 0 && portNumber != port_->PortNumber())) return;
  StopWatching();
  Timers().Kill(this, kRetryTimer);
}

void CallWatcher::PortReleased(int16_t) {
  // The release of any port arms this, and TryStart then checks whether the configured port is
  // still claimed or a start is already under way.
  if (enabled_ && !Watching()) Timers().Set(this, kResumeTimer, kResumeMs);
}

void CallWatcher::OnTimer(unsigned id) {
  switch (id) {
    case kRetryTimer:
    case kResumeTimer: TryStart(); break;
    case kLookTimer: ReadPort(false); break;
    case kEndTimer:
      Timers().Kill(this, kEndTimer);
      if (port_) Deliver(port_->Tick(Now()));
      ArmEndTimer();
      break;
    default: break;
  }
}

}  // namespace zelp
