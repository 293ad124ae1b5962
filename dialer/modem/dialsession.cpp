// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Dial dialog's dialing rules, on the Modem Settings read where the dial started.
#include "dialer/modem/dialsession.h"

#include <algorithm>
#include <utility>

#include "dialer/modem/dialnumber.h"
#include "dialer/modem/dialstring.h"
#include "dialer/modem/phonelink.h"
#include "platform/asciicase.h"
#include "platform/asciitext.h"
#include "platform/messagetext.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/dialdialog.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

MString Text(unsigned id) { return MString(MStringId(id)); }

}  // namespace

DialSession::DialSession(const ModemSettings& settings, const MString& number, const MString& name,
                         DialAttemptObserver* attempts, PortHandover* ports,
                         const LineMaker& makeLine)
    : attempts_(attempts), settings_(settings) {
  if (makeLine) {
    LineEvents& events = *this;
    line_ = makeLine(events, lineProblem_);
    // What only a modem does with a number stays off any other line.
    if (!OnModem()) {
      settings_.dialing.prefix = MString();
      settings_.dialing.suffix = MString();
    }
    Compose(number);
    SetName(name);
    return;
  }
  LineEvents& events = *this;
  ModemLine::InputWatch* watch = this;
  line_ = std::make_unique<ModemLine>(settings_, ports, events, watch);
  Compose(number);
  SetName(name);
}

DialSession::~DialSession() {
  view_ = nullptr;
  LetIncomingGo();
  HangUp(true);
  line_.reset();  // closes the port; the modem saves its trace
}

bool DialSession::Start(DialSessionView* view) {
  if (!Open(view)) return false;
  SendUserInit();
  return true;
}

bool DialSession::Open(DialSessionView* view) {
  view_ = view;
  dialing_ = 0;
  if (!finished_ && composed_.refused) {
    ShowRefusal();  // and the port is left alone: the dialog ends without dialing
    return false;
  }
  if (finished_ || !line_ || !line_->Take()) {
    // Known before the message shows: a dial asked for while it is up must not try the line again.
    portUnavailable_ = !finished_;
    finished_ = true;
    if (!portUnavailable_) return false;
    if (OnModem()) ShowMessage(IDS_PORTOPENFAILED, line_->LastProblem());
    else ShowMessage(IDS_SIPUNAVAILABLE, line_ ? line_->LastProblem() : lineProblem_);
    return false;
  }
  view_->ShowName(name_);
  view_->ShowDialString(dialString_);
  view_->SetRedialChecked(settings_.redial);
  DialStringChanged();  // button 1 follows the field, as after any change of it
  return true;
}

void DialSession::SendUserInit() {
  const MString& userInit = settings_.userModemInit;
  if (!line_ || userInit.IsEmpty() || finished_) return;
  // A dial asked for before the line answered (the dialog's own Dial, a DDE dial) goes once the
  // answer is in: the answer is the init string's, and the port stays.
  initPending_ = true;
  if (!line_->SendSetUp(userInit.View())) initPending_ = false;  // the line has no set-up
}

void DialSession::LineSetUpAnswered(bool accepted) {
  initPending_ = false;
  if (finished_) return;
  if (!accepted) ShowMessage(IDS_INITFAILED);
  if (std::exchange(dialAfterInit_, false)) StartDial();
}

void DialSession::Detach() {
  LetIncomingGo();
  HangUp(true);
  view_ = nullptr;
}

void DialSession::Finish() {
  if (finished_) return;
  finished_ = true;
  LetIncomingGo();
  HangUp(true);
  if (line_) line_->Shut();  // the port is free now; an answer awaited is never told
  placing_ = Placing::kNone;
}

void DialSession::SetName(const MString& name) {
  name_ = name;
  if (view_) view_->ShowName(name_);
}

DialComposition ComposeForLine(const DialStringSettings& dialing, bool modemLine,
                               const MString& number) {
  if (modemLine) return ComposeDial(dialing, number);
  // A SIP address goes as it is (the line refuses a hostile one); a global number keeps its
  // "+" rather than take the international prefix. What only a modem needs stays off.
  if (IsSipAddress(number.View())) return {number, number, {}, false};
  const DialNumber read = ReadDialNumber(number.View(), dialing.enableDialAlpha);
  if (read.form == DialNumber::Form::kGlobal) {
    const MString global = MString("+") + read.main.View() + read.tail.View();
    return {global, global, {}, false};
  }
  DialStringSettings lineDialing = dialing;
  lineDialing.prefix = MString();
  lineDialing.suffix = MString();
  return ComposeDial(lineDialing, number);
}

void DialSession::Compose(const MString& number) {
  composed_ = ComposeForLine(settings_.dialing, OnModem(), number);
  dialString_ = composed_.shown;
  refusedNumber_ = composed_.refused ? number : MString();
  if (!view_) return;
  view_->ShowDialString(dialString_);
  ShowRefusal();
}

bool DialSession::Refuse(const MString& number) {
  const DialComposition composed = ComposeForLine(settings_.dialing, OnModem(), number);
  if (!composed.refused) return false;
  ShowRefusal(composed, number);
  return true;
}

void DialSession::ShowRefusal() { ShowRefusal(composed_, refusedNumber_); }

// Other programs' dials are served by the box's own loop: a number refused while the box is up
// is answered by it, instead of a box opening inside it for each.
void DialSession::ShowRefusal(const DialComposition& composed, const MString& number) {
  if (!composed.refused || !view_ || refusalUp_) return;
  refusalUp_ = true;
  ShowMessage(composed.tooLong ? IDS_DIALSTRINGTOOLONG : IDS_NUMBERREFUSED,
              ShownNumber(number.View()) + "\n\n" + composed.problem);
  refusalUp_ = false;
}

void DialSession::StartDial() {
  if (finished_ || messageUp_ || !line_) return;
  if (initPending_) {
    dialAfterInit_ = true;
    return;
  }
  // The field as composed is dialled as composed; what the user typed into it goes as typed,
  // letters as keypad digits.
  const MString text = view_ ? view_->DialStringText() : dialString_;
  if (!composed_.refused && text == composed_.shown) {
    dialString_ = composed_.modem;
  } else {
    dialString_ = text;
    const bool address = !OnModem() && IsSipAddress(text.View());
    if (settings_.dialing.enableDialAlpha && !address) ConvertLettersToDigits(dialString_);
  }
  const bool dialable = !dialString_.IsEmpty() &&
                        dialString_.GetLength() <= kLongestModemDialString;
  // The call log has the attempt as it was dialled, whatever the field and name show later.
  attemptNumber_ = dialString_;
  attemptName_ = name_;
  // The SIP line places a call without waiting on anything, and tells of it only from its own
  // timer: the call goes out first, and the window's updates (each a repaint, together longer
  // than the dial) follow.
  const bool placedFirst = dialable && !OnModem();
  bool placed = false;
  if (placedFirst) {
    placing_ = Placing::kNone;
    placed = line_->Dial(dialString_.View());
  }
  if (view_) {
    view_->ResetCallTimer();
    view_->StopCallTimer();
    view_->BringToTop();
    view_->SetDialButtonText(Text(IDS_DIALBUTTON));
  }
  if (dialString_.IsEmpty()) return;
  if (!dialable) {
    ShowMessage(IDS_DIALSTRINGTOOLONG, TooLongText());
    return;
  }
  statusBeforeDial_ = status_;
  // While the modem is set up for the dial it counts as under way: button 1 hangs it up.
  if (view_) view_->SetDialButtonText(Text(IDS_HANGUPBUTTON));
  SetStatus(IDS_DIALING);
  if (placedFirst) return LinePlaced(placed);
  placing_ = Placing::kNone;  // a dial hung up while it was placed is dropped by the new one
  if (!line_->Dial(dialString_.View())) return LinePlaced(false);
  if (!line_->Placing()) return LinePlaced(true);
  placing_ = Placing::kUnderWay;
}

void DialSession::LinePlaced(bool placed) {
  const Placing was = std::exchange(placing_, Placing::kNone);
  if (was == Placing::kHungUp) {
    if (!placed) return;
    dialing_ = 1;
    dialStart_ = ReadTickCount();
    attemptOpen_ = true;
    ReportAttempt(call_outcome::kHungUp);
    return HangUp(true);
  }
  if (!placed) {
    ShowStatus(statusBeforeDial_);
    if (view_) view_->SetDialButtonText(Text(IDS_DIALBUTTON));
    if (OnModem()) ShowMessage(IDS_CANNOTDIAL);
    else ShowMessage(IDS_SIPCANNOTDIAL, line_->LastProblem());
    return;
  }
  if (view_) view_->ResumeCallTimer();
  dialStart_ = ReadTickCount();
  dialing_ = 1;
  attemptOpen_ = true;
  ArmTimeout();
}

void DialSession::HangUp(bool abort) {
  Timers().Kill(this, kRedialTimer);
  dialAfterInit_ = false;
  if (placing_ == Placing::kUnderWay) {
    // The modem is being set up for the dial: as it has been told to dial, the dial goes out
    // once it is set up and is hung up at once (the log has it). A close before that, or a new
    // dial, drops it undialled.
    placing_ = Placing::kHungUp;
    if (view_) view_->SetDialButtonText(Text(IDS_DIALBUTTON));  // pressed again, it dials anew
  }
  if (!dialing_) return;
  Timers().Kill(this, kTimeoutTimer);
  ReportAttempt(call_outcome::kDialing);  // ended by the dialog going, not by the user or modem
  dialing_ = 0;
  if (line_) line_->HangUp(abort);
  if (view_) view_->SetDialButtonText(Text(IDS_DIALBUTTON));
}

void DialSession::DialButton() {
  if (incoming_ == Incoming::kRinging) return AnswerIncoming();
  if (incoming_ == Incoming::kTalking) return HangUpIncoming();
  if (AttemptUnderWay()) {
    ShowStatus(MString());
    ReportAttempt(call_outcome::kHungUp);
    HangUp(true);
    busyCount_ = 0;
    return;
  }
  Timers().Kill(this, kRedialTimer);
  busyCount_ = 0;
  StartDial();
}

void DialSession::Escape() {
  if (incoming_ == Incoming::kTalking) return HangUpIncoming();
  if (!AttemptUnderWay()) {
    Finish();  // a pending redial must not outlive the dialog, nor the port its end
    if (view_) view_->EndDialog(0);
    return;
  }
  ShowStatus(MString());
  ReportAttempt(call_outcome::kHungUp);
  HangUp(true);
  busyCount_ = 0;
}

void DialSession::CloseButton() {
  HangUp(true);
  busyCount_ = 0;
  Finish();  // the port is free once the dialog is closed, even before its loop has returned
  if (view_) view_->EndDialog(0);
}

void DialSession::DialStringChanged() {
  // Button 1 answers or hangs up a call coming in, whatever the field holds.
  if (view_)
    view_->EnableDialButton(incoming_ != Incoming::kNone || !view_->DialStringText().IsEmpty());
  ReportAttempt(call_outcome::kHungUp);
  HangUp(true);
}

bool DialSession::RedialPending() const {
  return Timers().IsSet(const_cast<DialSession*>(this), kRedialTimer);
}

void DialSession::OnTimer(unsigned id) {
  if (id == kTimeoutTimer) {
    if (!TimedOut()) return ArmTimeout();
    ReportAttempt(call_outcome::kTimedOut);
    EndAttempt(IDS_DIALTIMEDOUT);
  } else if (id == kRedialTimer) {
    Timers().Kill(this, id);
    // The line is taken by a call coming in: the redial waits another pause.
    if (incoming_ != Incoming::kNone) return ArmRedial();
    StartDial();
  }
}

void DialSession::PollNow() {
  if (line_) line_->InputReady();
}

void DialSession::LineRinging() {
  if (OnModem() || !dialing_) return;
  SetStatus(IDS_SIPRINGING);
}

// The computer is the handset now: the call timer counts from the answer, as does the time the
// call log keeps, and no dial time-out ends a call that was answered.
void DialSession::LineConnected() {
  if (incoming_ != Incoming::kNone) {
    incoming_ = Incoming::kTalking;
    SetStatus(IDS_SIPCONNECTED);
    if (view_) {
      view_->SetDialButtonText(Text(IDS_HANGUPBUTTON));
      view_->ResetCallTimer();  // counts from zero at once (a Resume wants a Stop before it)
    }
    return;
  }
  if (OnModem() || !dialing_) return;
  Timers().Kill(this, kTimeoutTimer);
  dialStart_ = ReadTickCount();
  SetStatus(IDS_SIPCONNECTED);
  if (view_) view_->ResetCallTimer();
}

void DialSession::LineBusy() {
  ReportAttempt(call_outcome::kBusy);
  EndAttempt(IDS_LINEBUSY);
  OnBusy();
}

// The modem never gives up on its own (a silent modem is the dial time-out's); a line that does
// ends the attempt as the time-out would.
void DialSession::LineNoAnswer() {
  ReportAttempt(call_outcome::kTimedOut);
  EndAttempt(IDS_DIALTIMEDOUT);
}

void DialSession::LineFailed(const LineFault& fault) {
  if (incoming_ != Incoming::kNone) return EndIncoming();
  switch (fault.kind) {
    case LineFailure::kNoCarrier:
      ReportAttempt(call_outcome::kNoCarrier);
      if (OnModem()) return EndAttempt(IDS_NOCARRIER);
      // A call under way dropped (the far end's network went): said in the line's words.
      ShowStatus(Text(IDS_SIPCUTOFF) + fault.reason);
      if (view_) view_->StopCallTimer();
      return HangUp(false);
    case LineFailure::kNoDialtone:
      ReportAttempt(call_outcome::kNoDialtone);
      return EndAttempt(IDS_NODIALTONE);
    case LineFailure::kLineError:
    case LineFailure::kRefused:
      ReportAttempt(call_outcome::kError);
      if (OnModem()) return EndAttempt(IDS_MODEMERROR);
      // The server's reason, in its words.
      ShowStatus(Text(fault.kind == LineFailure::kRefused ? IDS_SIPREFUSED : IDS_SIPFAILED) +
                 fault.reason);
      return HangUp(false);
  }
}

void DialSession::LineEnded() {
  if (incoming_ != Incoming::kNone) return EndIncoming();
  ReportAttempt(call_outcome::kHungUp);
  if (!OnModem()) {
    SetStatus(IDS_SIPCALLENDED);
    if (view_) view_->StopCallTimer();
  }
  HangUp(false);
}

// Shown only while nothing else goes on: a line busy with a call of ours turns the caller away.
void DialSession::LineIncomingCall(const IncomingCall& call) {
  if (OnModem() || finished_ || AttemptUnderWay() || placing_ != Placing::kNone) return;
  incoming_ = Incoming::kRinging;
  answeredHere_ = false;
  std::string caller = view_ ? view_->CallerName(call) : call.name;
  if (!call.number.empty() && call.number != caller)
    caller += caller.empty() ? call.number : " (" + call.number + ")";
  ShowStatus(MString(FormatMessageText(Text(IDS_SIPINCOMING).View(), {caller})));
  if (!view_) return;
  view_->SetDialButtonText(Text(IDS_ANSWERBUTTON));
  view_->EnableDialButton(true);
  view_->BringToTop();
}

void DialSession::AnswerIncoming() {
  if (incoming_ != Incoming::kRinging || !line_ || !line_->Answer()) return;
  answeredHere_ = true;  // the line's word that the call is up follows
}

void DialSession::HangUpIncoming() {
  if (incoming_ == Incoming::kNone) return;
  line_->HangUp(false);
  EndIncoming();
}

void DialSession::EndIncoming() {
  incoming_ = Incoming::kNone;
  answeredHere_ = false;
  SetStatus(IDS_SIPCALLENDED);
  if (!view_) return;
  view_->StopCallTimer();
  view_->SetDialButtonText(Text(IDS_DIALBUTTON));
  view_->EnableDialButton(!view_->DialStringText().IsEmpty());
}

void DialSession::LetIncomingGo() {
  if (incoming_ == Incoming::kTalking && answeredHere_ && line_) line_->HangUp(true);
  incoming_ = Incoming::kNone;
  answeredHere_ = false;
}

bool DialSession::WatchInput(int descriptor) { return view_ && view_->WatchInput(descriptor); }

void DialSession::ReportAttempt(std::string_view outcome) {
  if (!attemptOpen_) return;
  attemptOpen_ = false;
  const int32_t seconds = static_cast<int32_t>(TicksSince(dialStart_) * 10 / 182);
  if (!attempts_) return;
  attempts_->AttemptEnded(
      {std::string(attemptNumber_.View()), std::string(attemptName_.View()), outcome, seconds});
}

void DialSession::EndAttempt(unsigned statusId) {
  SetStatus(statusId);
  HangUp(false);
}

void DialSession::OnBusy() {
  if (!view_ || !view_->RedialChecked()) return;
  if (busyCount_ < INT16_MAX) ++busyCount_;
  // The first attempt counts: a maximum of 3 dials a busy line three times. 0 is no limit, and
  // so is a negative value.
  const int16_t maximum = settings_.RedialMaximumCount();
  if (maximum > 0 && busyCount_ >= maximum) return;
  ArmRedial();
  SetStatus(IDS_BUSYRETRY);
}

void DialSession::ArmRedial() {
  const int32_t seconds = std::min<int32_t>(settings_.RedialPauseSeconds(), INT16_MAX);
  Timers().Set(this, kRedialTimer, static_cast<uint32_t>(seconds) * 1000u);
}

// The time-out is looked at when it can first have passed, then tick by tick until it has: the
// seconds are counted in ticks, as the call timer counts them.
void DialSession::ArmTimeout() {
  const int32_t timeout = settings_.DialTimeoutSeconds();
  if (!dialing_ || timeout == 0) return;
  const int64_t elapsedMs = static_cast<int64_t>(TicksSince(dialStart_)) * kMsPerTick;
  const int64_t dueMs = (static_cast<int64_t>(timeout) + 1) * 1000 - elapsedMs;
  constexpr int64_t kLongestArmMs = 3'600'000;  // a time-out of days is looked at hourly
  Timers().Set(this, kTimeoutTimer,
               static_cast<uint32_t>(std::clamp<int64_t>(dueMs, kMsPerTick, kLongestArmMs)));
}

bool DialSession::TimedOut() {
  const int32_t timeout = settings_.DialTimeoutSeconds();
  if (!dialing_ || timeout == 0) return false;
  const int32_t seconds = static_cast<int32_t>(TicksSince(dialStart_) * 10 / 182);
  return seconds > timeout;
}

void DialSession::SetStatus(unsigned stringId) { ShowStatus(Text(stringId)); }

void DialSession::ShowStatus(const MString& text) {
  status_ = text;
  if (view_) view_->SetStatusText(text);
}

void DialSession::ShowMessage(unsigned stringId, const std::string& detail) {
  if (!view_) return;
  const bool wasUp = messageUp_;
  messageUp_ = true;
  view_->ShowMessage(stringId, detail);
  messageUp_ = wasUp;
}

}  // namespace zelp
