// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// IncomingCallNotifier: what the dialer does with the calls its watch hears, told as a line tells
// them (LineEvents), from the modem's caller ID (CallWatcher) or the SIP account (SipCallWatch)
// alike. A ringing call
// is named from the phone list (or by the modem's NAME=) and shown as a desktop notification,
// "Incoming call" with the name and number, the program's icon and a "Call back" action that
// dials the number through the opener's routine once the ringing has stopped (a dial while the
// caller rings would answer the call on a real line; the notification says it waits); it is
// withdrawn when the ringing stops, and the call goes into the call log. A number the phone list
// does not know is named from the desktop's address book, where one is given. On the SIP line the
// SIP account is watched instead of the modem: its calls can be answered, turned away and hung up
// from the notification (or from a Dial dialog open on the same line), and the log says how they
// ended ("answered" with the time talked, "missed", "rejected", "answered elsewhere"). Without a
// notification service the window flashes instead.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "dialer/app/callwatcher.h"
#include "dialer/modem/callerid.h"
#include "dialer/sip/sipcallwatch.h"
#include "foundation/mstring.h"

namespace zelp {

class DesktopAddressBook;
class DesktopNotification;

class SharedSipLine;

class IncomingCallNotifier final : public QObject, private LineEvents {
  Q_OBJECT
 public:
  // The notification's default action (a click on it, where the service has no buttons), labelled
  // "Call back".
  static constexpr const char* kCallBackAction = "default";
  // A SIP call's own actions.
  static constexpr const char* kAnswerAction = "answer";
  static constexpr const char* kRejectAction = "reject";
  static constexpr const char* kHangUpAction = "hangup";
  using DialRoutine = std::function<void(const MString& number, const MString& name)>;

  // ports: the program's, which the watch hands its port over through; sipLine: the program's
  // SIP line, which the watch joins on the SIP line. Both must outlive the notifier.
  IncomingCallNotifier(const MString& iniFile, QWidget* window, DialRoutine dial,
                       PortHandover& ports, SharedSipLine& sipLine);
  ~IncomingCallNotifier() override;

  // On the SIP line (Line=SIP) the SIP account is watched, else the modem. Watching opens the
  // address book, if one is given, so that its numbers are known before a call comes.
  void SetWatching(bool on);
  // Names callers the phone list does not know; it must outlive the notifier.
  void SetAddressBook(DesktopAddressBook* book);
  CallWatcher& Watcher() { return watcher_; }
  SipCallWatch* SipWatch() { return sipWatch_.get(); }
  // The notification's actions for a SIP call; false when no SIP call can take them.
  bool AnswerSipCall();
  bool RejectSipCall();
  void HangUpSipCall();
  // The name shown for a call: the phone list's (its numbers compared as numbers, with the
  // user's country), else the address book's, else the modem's.
  std::string CallerName(const IncomingCall& call) const;
  // The caller's name the notification shows now ("" before the first).
  const std::string& ShownName() const { return shownName_; }
  // True once a notification could not be shown and the window flashed instead.
  bool Flashed() const { return flashed_; }
  // True while Call back has been asked for the ringing call: it dials once the ringing stops.
  bool CallBackAsked() const { return callBackAsked_; }
  // The call ringing or talked on now (rings 0 when none).
  const IncomingCall& CurrentCall() const { return current_; }

 private:
  void OnRinging(const IncomingCall& call);
  // The notification goes, the call goes into the log, and a Call back asked for is dialled.
  void EndCall(IncomingCall call, std::string_view outcome,
               int64_t seconds);  // a copy: it may be current_
  void Log(const IncomingCall& call, std::string_view outcome, int64_t seconds);
  // LineEvents: a call coming in. Only the SIP line tells an answer; the modem's caller ID hears
  // the ringing alone.
  void LineRinging() override {}
  void LineConnected() override;
  void LineBusy() override {}
  void LineNoAnswer() override {}
  void LineFailed(const LineFault&) override { LineEnded(); }
  void LineEnded() override;
  void LineIncomingCall(const IncomingCall& call) override { OnRinging(call); }
  void LineAnsweredElsewhere() override;
  void OnCallBack();
  void CallBack(const IncomingCall& call);
  void Show(const IncomingCall& call);
  void Flash();
  DesktopNotification& Notification();

  const MString& iniFile_;
  SharedSipLine& sipLine_;
  CallWatcher watcher_;
  std::unique_ptr<SipCallWatch> sipWatch_;
  QPointer<QWidget> window_;
  DialRoutine dial_;
  std::unique_ptr<DesktopNotification> notification_;
  IncomingCall current_;
  bool answered_ = false;  // the current call, on a line that tells an answer
  int64_t answeredMs_ = 0;
  bool callBackAsked_ = false;  // for the current call, dialled once it has stopped ringing
  IncomingCall lastEnded_;      // the call whose notification went last, until another rings
  bool flashed_ = false;
  DesktopAddressBook* addressBook_ = nullptr;
  std::string shownName_;  // the name the notification shows now
};

}  // namespace zelp
