// IncomingCallNotifier: what the dialer does with the calls its CallWatcher hears. A ringing call
// is named from the phone list (or by the modem's NAME=) and shown as a desktop notification,
// "Incoming call" with the name and number, the program's icon and a "Call back" action that
// dials the number through the opener's routine once the ringing has stopped (a dial while the
// caller rings would answer the call on a real line; the notification says it waits); it is
// withdrawn when the ringing stops, and the call goes into the call log. Without a notification
// service the window flashes instead.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "dialer/app/callwatcher.h"
#include "dialer/modem/callerid.h"
#include "foundation/mstring.h"

namespace zelp {

class DesktopNotification;

class IncomingCallNotifier final : public QObject {
  Q_OBJECT
 public:
  // The notification's default action (a click on it, where the service has no buttons), labelled
  // "Call back".
  static constexpr const char* kCallBackAction = "default";
  using DialRoutine = std::function<void(const MString& number, const MString& name)>;

  // ports: the program's, which the watch hands its port over through; it must outlive the
  // notifier.
  IncomingCallNotifier(const MString& iniFile, QWidget* window, DialRoutine dial,
                       PortHandover& ports);
  ~IncomingCallNotifier() override;

  void SetWatching(bool on) { watcher_.SetEnabled(on); }
  CallWatcher& Watcher() { return watcher_; }
  // The name shown for a call: the phone list's (its numbers compared as numbers, with the
  // user's country), else the modem's.
  std::string CallerName(const IncomingCall& call) const;
  // True once a notification could not be shown and the window flashed instead.
  bool Flashed() const { return flashed_; }
  // True while Call back has been asked for the ringing call: it dials once the ringing stops.
  bool CallBackAsked() const { return callBackAsked_; }

 private:
  void OnRinging(const IncomingCall& call);
  void OnEnded(const IncomingCall& call);
  void OnCallBack();
  void CallBack(const IncomingCall& call);
  void Show(const IncomingCall& call);
  void Flash();
  DesktopNotification& Notification();

  const MString& iniFile_;
  CallWatcher watcher_;
  QPointer<QWidget> window_;
  DialRoutine dial_;
  std::unique_ptr<DesktopNotification> notification_;
  IncomingCall current_;
  bool callBackAsked_ = false;  // for the current call, dialled once it has stopped ringing
  IncomingCall lastEnded_;      // the call whose notification went last, until another rings
  bool flashed_ = false;
};

}  // namespace zelp
