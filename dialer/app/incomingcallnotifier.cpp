// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/incomingcallnotifier.h"

#include <QApplication>
#include <QDir>
#include <QMetaObject>

#include <utility>

#include <ctime>

#include "dialer/app/calllog.h"
#include "dialer/app/callername.h"
#include "dialer/app/desktopaddressbook.h"
#include "dialer/app/dialersettings.h"
#include "dialer/app/numbercomparison.h"
#include "dialer/sip/sharedsipline.h"
#include "dialer/sip/sipaccount.h"
#include "dialer/ui/savefailedmessage.h"
#include "dialer/app/phonelistfile.h"
#include "platform/bus/desktopnotification.h"
#include "platform/desktop/uitext.h"
#include "platform/dospath.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/calllogdialog.h"
#include "resources/zelpdial/dialericon.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

QString Text(unsigned id) {
  return TextToQString(MString(MStringId{static_cast<uint16_t>(id)}).View());
}

// The notification service wants the icon as a file: the program's own, painted once into the
// ZELP root.
QString IconFile() {
  const QString dir = QString::fromStdString(ZelpRootPath()) + QStringLiteral("/icons");
  const QString path = dir + QStringLiteral("/zelpdial.png");
  if (!QFileInfo::exists(path) && QDir().mkpath(dir)) DialerIcon().pixmap(64, 64).save(path, "PNG");
  return path;
}

}  // namespace

IncomingCallNotifier::IncomingCallNotifier(const MString& iniFile, QWidget* window,
                                           DialRoutine dial, PortHandover& ports,
                                           SharedSipLine& sipLine)
    : iniFile_(iniFile),
      sipLine_(sipLine),
      watcher_(iniFile, ports, *this),
      window_(window),
      dial_(std::move(dial)) {
  // Queued: the box waits for the watch's start to finish rather than run inside it.
  connect(
      &watcher_, &CallWatcher::SettingsNotSaved, this,
      [this] { ShowSaveFailed(window_, MStringId{IDS_SETTINGSSAVEFAILED}, iniFile_); },
      Qt::QueuedConnection);
}

IncomingCallNotifier::~IncomingCallNotifier() = default;

void IncomingCallNotifier::SetAddressBook(DesktopAddressBook* book) {
  addressBook_ = book;
  if (!book) return;
  // The book read (or changed) while a caller rings: the notification names them now.
  connect(book, &DesktopAddressBook::ContactsChanged, this, [this] {
    if (current_.number.empty()) return;
    if (CallerName(current_) != shownName_) Show(current_);
  });
}

void IncomingCallNotifier::SetWatching(bool on) {
  if (on && addressBook_) addressBook_->Open();
  MIniString line = DialerSettings(iniFile_).Line();
  const bool sip = on && NamesSipLine(line.Get().View());
  watcher_.SetEnabled(on && !sip);
  if (!sip) {
    sipWatch_.reset();
    return;
  }
  if (sipWatch_) return;
  LineEvents& listener = *this;
  sipWatch_ = std::make_unique<SipCallWatch>(sipLine_.Maker(), listener);
  if (!sipWatch_->Usable())
    qWarning("ZELP Dialer: no watch for SIP calls (%s)", sipWatch_->Problem().c_str());
}

// The watch tells the answer (LineConnected) at once; nothing follows a rejection or a hang-up
// made here, so their ends are logged here.
bool IncomingCallNotifier::AnswerSipCall() { return sipWatch_ && sipWatch_->Answer(); }

bool IncomingCallNotifier::RejectSipCall() {
  if (!sipWatch_ || !sipWatch_->Reject()) return false;
  EndCall(current_, call_outcome::kRejected, 0);
  return true;
}

void IncomingCallNotifier::HangUpSipCall() {
  if (!sipWatch_ || !(sipWatch_->InCall() || sipWatch_->CallRinging())) return;
  const bool answered = sipWatch_->InCall();
  sipWatch_->HangUp();
  if (answered) LineEnded();
  else EndCall(current_, call_outcome::kRejected, 0);
}

// Answered here or in a Dial dialog: the notification offers the hang-up now.
void IncomingCallNotifier::LineConnected() {
  if (answered_) return;
  answered_ = true;
  answeredMs_ = CurrentClock().MonotonicMs();
  Show(current_);
}

void IncomingCallNotifier::LineEnded() {
  if (!sipWatch_) {
    // How long it rang: who answered it, if anybody did, the modem cannot tell.
    const int64_t rangMs = std::max<int64_t>(current_.lastRingMs - current_.startMs, 0);
    return EndCall(current_, call_outcome::kRang, rangMs / 1000);
  }
  if (!answered_) return EndCall(current_, call_outcome::kMissed, 0);
  const int64_t talkedMs = std::max<int64_t>(CurrentClock().MonotonicMs() - answeredMs_, 0);
  EndCall(current_, call_outcome::kAnswered, talkedMs / 1000);
}

void IncomingCallNotifier::LineAnsweredElsewhere() {
  EndCall(current_, call_outcome::kAnsweredElsewhere, 0);
}

void IncomingCallNotifier::EndCall(IncomingCall call, std::string_view outcome, int64_t seconds) {
  Notification().Close();
  Log(call, outcome, seconds);
  current_ = {};
  answered_ = false;
  lastEnded_ = {};
  if (std::exchange(callBackAsked_, false)) {
    if (dial_) CallBack(call);
  } else {
    lastEnded_ = call;
  }
}

// Made with the first call: a dialer that hears none never paints the icon or talks to the
// notification service.
DesktopNotification& IncomingCallNotifier::Notification() {
  if (notification_) return *notification_;
  notification_ = std::make_unique<DesktopNotification>(Text(IDS_APPNAME), IconFile());
  connect(notification_.get(), &DesktopNotification::Failed, this, [this](const QString& why) {
    qWarning("ZELP Dialer: no desktop notification of the call (%s)", qPrintable(why));
    Flash();
  });
  connect(notification_.get(), &DesktopNotification::ActionInvoked, this,
          [this](const QString& key) {
            if (key == QLatin1String(kCallBackAction)) OnCallBack();
            else if (key == QLatin1String(kAnswerAction)) AnswerSipCall();
            else if (key == QLatin1String(kRejectAction)) RejectSipCall();
            else if (key == QLatin1String(kHangUpAction)) HangUpSipCall();
          });
  return *notification_;
}

// While the caller still rings the dial waits for the ringing to stop, and the notification says
// so until then. A click that reaches us only after the call ended (the notification was being
// withdrawn as the user clicked) dials at once: the ringing is over.
void IncomingCallNotifier::OnCallBack() {
  if (!dial_ || callBackAsked_) return;
  if (CanCallBack(current_)) {
    callBackAsked_ = true;
    Show(current_);
    return;
  }
  if (CanCallBack(lastEnded_)) CallBack(std::exchange(lastEnded_, {}));
}

void IncomingCallNotifier::CallBack(const IncomingCall& call) {
  const MString number(call.number);
  const MString name(CallerName(call));
  // Dialled from the event loop, not from inside the watch's report or the bus message: the
  // watch gets the port back first, and the dial then claims it.
  QMetaObject::invokeMethod(
      this, [this, number, name] { dial_(number, name); }, Qt::QueuedConnection);
}

std::string IncomingCallNotifier::CallerName(const IncomingCall& call) const {
  if (CanCallBack(call)) {
    const NumberComparison comparison(DialerSettings(iniFile_).OwnCountryCode());
    std::string listed = NameForNumber(ReadPhoneList(PhoneListPath()), call.number, comparison);
    if (!listed.empty()) return listed;
    if (addressBook_) {
      std::string booked = addressBook_->NameForNumber(call.number, comparison);
      if (!booked.empty()) return booked;
    }
  }
  return call.name;
}

void IncomingCallNotifier::OnRinging(const IncomingCall& call) {
  if (call.startMs != current_.startMs) answered_ = false;
  current_ = call;
  lastEnded_ = {};
  Show(call);
}

void IncomingCallNotifier::Show(const IncomingCall& call) {
  const std::string name = CallerName(call);
  shownName_ = name;
  const std::string number = DisplayNumber(call);
  // The name and number came from the modem's line (or an old list): a code page's letters show
  // as such and no control character (an ESC, a BEL) reaches the notification.
  QStringList lines;
  lines << (name.empty() ? Text(IDS_CALLUNKNOWN) : DisplayableText(name));
  if (!number.empty() && number != name) lines << DisplayableText(number);
  if (callBackAsked_) lines << Text(IDS_CALLBACKWAITING);
  QStringList actions;
  const bool sipCall = sipWatch_ && (sipWatch_->CallRinging() || sipWatch_->InCall());
  if (sipCall && sipWatch_->InCall()) {
    lines << Text(IDS_SIPTALKING);
    actions << QLatin1String(kHangUpAction) << Text(IDS_SIPHANGUPACTION);
  } else if (sipCall) {
    actions << QLatin1String(kAnswerAction) << Text(IDS_SIPANSWERACTION)
            << QLatin1String(kRejectAction) << Text(IDS_SIPREJECTACTION);
  } else if (CanCallBack(call) && !callBackAsked_) {
    actions << QLatin1String(kCallBackAction) << Text(IDS_CALLBACKACTION);
  }
  Notification().Show(Text(IDS_CALLINCOMING), lines.join(QLatin1Char('\n')).toHtmlEscaped(),
                      actions);
}

void IncomingCallNotifier::Log(const IncomingCall& call, std::string_view outcome,
                               int64_t seconds) {
  const int64_t agoMs = std::max<int64_t>(CurrentClock().MonotonicMs() - call.startMs, 0);
  CallRecord record;
  record.when = LocalIsoTime(static_cast<int64_t>(std::time(nullptr)) - agoMs / 1000);
  record.incoming = true;
  record.number = call.number;
  record.name = CallerName(call);
  if (record.name.empty() && !CanCallBack(call)) record.name = DisplayNumber(call);
  record.seconds = seconds;
  record.outcome = std::string(outcome);
  if (!AppendCallRecord(CallLogPath(), record))
    qWarning("ZELP Dialer: the call log %s could not be written", CallLogPath().GetText());
}

void IncomingCallNotifier::Flash() {
  flashed_ = true;
  if (window_) QApplication::alert(window_, 0);
}

}  // namespace zelp
