// The Dial dialog's dialing rules, on the Modem Settings read where the dial started.
#include "dialer/modem/dialsession.h"

#include <algorithm>

#include "dialer/modem/dialstring.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/dialdialog.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

// The outcomes of a poll that end the attempt, with the status they leave.
struct PollOutcome {
  int result;
  unsigned statusId;
  std::string_view logged;  // the call log's word for it
};
constexpr PollOutcome kEndingResults[] = {
    {kModemNoCarrier, IDS_NOCARRIER, call_outcome::kNoCarrier},
    {kModemError, IDS_MODEMERROR, call_outcome::kError},
    {kModemNoDialtone, IDS_NODIALTONE, call_outcome::kNoDialtone},
    {kModemBusy, IDS_LINEBUSY, call_outcome::kBusy},
};

MString Text(unsigned id) { return MString(MStringId(id)); }

}  // namespace

DialSession::DialSession(const ModemSettings& settings, const MString& number, const MString& name,
                         DialAttemptObserver* attempts)
    : modem_(std::make_unique<MModem>(settings.port, settings.BaudRate())),
      attempts_(attempts),
      settings_(settings) {
  modem_->SetBuildString(settings_.buildDcb);
  modem_->SetTracing(settings_.debug);
  Compose(number);
  SetName(name);
}

DialSession::~DialSession() {
  view_ = nullptr;
  HangUp(true);
  if (modem_->IsOpen()) modem_->Close();
}

bool DialSession::Start(DialSessionView* view) {
  if (!Open(view)) return false;
  SendUserInit();
  return true;
}

bool DialSession::Open(DialSessionView* view) {
  view_ = view;
  dialing_ = 0;
  if (!modem_->Open()) {
    view_->ShowMessage(IDS_PORTOPENFAILED, modem_->OpenProblem());
    return false;
  }
  ConfigureModem();
  view_->ShowName(name_);
  view_->ShowDialString(dialString_);
  view_->SetRedialChecked(settings_.redial);
  DialStringChanged();  // button 1 follows the field, as after any change of it
  return true;
}

void DialSession::SendUserInit() {
  const MString& userInit = settings_.userModemInit;
  if (!userInit.IsEmpty() && modem_->SendCommand(userInit.GetText()) != kModemOk && view_) {
    view_->ShowMessage(IDS_INITFAILED);
  }
}

void DialSession::ConfigureModem() {
  modem_->SetDialPrefix("AT" + settings_.phoModemInit);
  // Compared exactly with the texts the Modem Settings dialog stores.
  const std::string_view speaker = settings_.speaker.View();
  const std::string_view volume = settings_.volume.View();
  if (speaker == modem_value::kSpeakerOn) {
    modem_->SetSpeakerMode(kSpeakerOn);
    modem_->SetVolume(volume == modem_value::kVolumeHigh     ? kVolumeHigh
                      : volume == modem_value::kVolumeMedium ? kVolumeMedium
                                                             : kVolumeLow);
  } else if (speaker == modem_value::kSpeakerOff) {
    modem_->SetSpeakerMode(kSpeakerOff);
  }
  modem_->SetToneDialing(settings_.type.View() != modem_value::kPulse);
}

void DialSession::Detach() {
  HangUp(true);
  view_ = nullptr;
}

void DialSession::SetName(const MString& name) {
  name_ = name;
  if (view_) view_->ShowName(name_);
}

void DialSession::Compose(const MString& number) {
  dialString_ = ComposeDialString(settings_.dialing, number);
  if (view_) view_->ShowDialString(dialString_);
}

void DialSession::StartDial() {
  // Asked for while the modem is busy with a wait (a DDE dial served meanwhile): dial once that
  // wait is over rather than pull the port away from under it.
  if (starting_ || polling_) {
    Timers().Set(this, kDeferredDialTimer, 1);
    return;
  }
  Timers().Kill(this, kDeferredDialTimer);
  if (view_) {
    view_->ResetCallTimer();
    view_->StopCallTimer();
    view_->BringToTop();
  }
  MString text = view_ ? view_->DialStringText() : dialString_;
  if (settings_.dialing.enableDialAlpha) ConvertLettersToDigits(text);
  dialString_ = text;
  if (view_) view_->SetDialButtonText(Text(IDS_DIALBUTTON));
  if (dialString_.IsEmpty()) return;
  const MString previousStatus = status_;
  SetStatus(IDS_DIALING);  // on screen before the modem's first wait
  starting_ = true;
  startHungUp_ = false;
  // Reopening raises DTR again after the previous attempt dropped it.
  const bool dialed = modem_->Close() && modem_->Open() && modem_->Dial(dialString_.GetText());
  starting_ = false;
  if (startHungUp_) {
    // Hung up or closed while the modem was being set up: the dial it took ends at once.
    if (dialed) {
      dialing_ = 1;
      dialStart_ = ReadTickCount();
      attemptOpen_ = true;
      ReportAttempt(call_outcome::kHungUp);  // the modem took it: the log has it
      HangUp(true);
    }
    return;
  }
  if (!dialed) {
    ShowStatus(previousStatus);
    if (view_) view_->ShowMessage(IDS_CANNOTDIAL);
    return;
  }
  if (view_) view_->SetDialButtonText(Text(IDS_HANGUPBUTTON));
  Timers().Set(this, kPollTimer, kPollIntervalMs);
  if (view_) view_->WatchInput(modem_->InputDescriptor());
  if (view_) view_->ResumeCallTimer();
  dialStart_ = ReadTickCount();
  SetStatus(IDS_DIALING);
  dialing_ = 1;
  attemptOpen_ = true;
}

void DialSession::HangUp(bool abort) {
  Timers().Kill(this, kRedialTimer);
  Timers().Kill(this, kDeferredDialTimer);
  if (starting_) startHungUp_ = true;
  if (!dialing_) return;
  Timers().Kill(this, kPollTimer);
  ReportAttempt(call_outcome::kDialing);  // ended by the dialog going, not by the user or modem
  dialing_ = 0;
  if (view_) view_->WatchInput(-1);
  if (abort) {
    modem_->FlushInput();
    modem_->WriteLine("");  // a lone carriage return stops a modem that is still dialing
  }
  // The modem lets go of the line; the handset keeps the call. A port without a DTR line (a pty:
  // software modems, network serial ports) cannot drop it, and not every modem gives up a dial on
  // a carriage return, so there the modem is told to hang up.
  if (!modem_->DropLine()) modem_->WriteLine("ATH");
  if (view_) view_->SetDialButtonText(Text(IDS_DIALBUTTON));
}

void DialSession::DialButton() {
  if (dialing_) {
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
  if (!dialing_) {
    HangUp(true);  // a pending redial must not outlive the dialog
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
  if (view_) view_->EndDialog(0);
}

void DialSession::DialStringChanged() {
  if (view_) view_->EnableDialButton(!view_->DialStringText().IsEmpty());
  ReportAttempt(call_outcome::kHungUp);
  HangUp(true);
}

bool DialSession::RedialPending() const {
  return Timers().IsSet(const_cast<DialSession*>(this), kRedialTimer);
}

void DialSession::OnTimer(unsigned id) {
  if (id == kPollTimer) {
    Poll();
  } else if (id == kRedialTimer || id == kDeferredDialTimer) {
    Timers().Kill(this, id);
    StartDial();
  }
}

void DialSession::PollNow() {
  if (dialing_) Poll();
}

void DialSession::Poll() {
  // While this poll waits, the clock may run other timers, this one included: the modem is
  // polled again only after this poll has returned.
  if (polling_) return;
  polling_ = true;
  modem_->SetReplyTimeout(kPollReplyTimeoutMs);
  const int result = modem_->WaitForResult();
  modem_->SetReplyTimeout(MModem::kDefaultReplyTimeoutMs);
  polling_ = false;
  if (!dialing_) return;  // hung up meanwhile
  for (const PollOutcome& outcome : kEndingResults) {
    if (outcome.result != result) continue;
    ReportAttempt(outcome.logged);
    EndAttempt(outcome.statusId);
    if (result == kModemBusy) OnBusy();
    return;
  }
  if (TimedOut()) {
    ReportAttempt(call_outcome::kTimedOut);
    EndAttempt(IDS_DIALTIMEDOUT);
  }
}

void DialSession::ReportAttempt(std::string_view outcome) {
  if (!attemptOpen_) return;
  attemptOpen_ = false;
  const int32_t seconds = static_cast<int32_t>(TicksSince(dialStart_) * 10 / 182);
  if (!attempts_) return;
  attempts_->AttemptEnded(
      {std::string(dialString_.View()), std::string(name_.View()), outcome, seconds});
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
  const std::optional<int32_t> pause = settings_.RedialPauseSeconds();
  const int32_t seconds = std::min<int32_t>(pause.value_or(kDefaultRedialPause), INT16_MAX);
  Timers().Set(this, kRedialTimer, static_cast<uint32_t>(seconds) * 1000u);
  SetStatus(IDS_BUSYRETRY);
}

bool DialSession::TimedOut() {
  const int32_t timeout = DialTimeout();
  if (!dialing_ || timeout == 0) return false;
  const int32_t seconds = static_cast<int32_t>(TicksSince(dialStart_) * 10 / 182);
  return seconds > timeout;
}

int32_t DialSession::DialTimeout() const {
  return settings_.DialTimeoutSeconds().value_or(kDefaultDialTimeout);
}

void DialSession::SetStatus(unsigned stringId) { ShowStatus(Text(stringId)); }

void DialSession::ShowStatus(const MString& text) {
  status_ = text;
  if (view_) view_->SetStatusText(text);
}

}  // namespace zelp
