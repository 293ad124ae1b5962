// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DialSession: the Dial dialog's logic without a screen. It takes its Line (the modem's, which sets
// itself up, or the SIP line), sends the user's set-up command through it, and places one call
// at a time (idle or dialing) on it, talking to the Line only; the line's events end an attempt, a
// busy line is redialled after "RedialPause" (timer 2) up to "RedialMaximum" attempts, and an
// attempt that nothing ends stops after "DialTimeout" seconds (timer 1), all as the Modem Settings
// it was made with say. It sees the dialog only through DialSessionView, attached at Start. On a
// line that tells of calls coming in (the SIP line), a call that rings while no attempt runs is
// shown, and button 1 answers it and then hangs it up.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "dialer/modem/dialattempt.h"
#include "dialer/modem/dialstring.h"
#include "dialer/modem/modemline.h"
#include "dialer/modem/modemsettings.h"
#include "foundation/mstring.h"
#include "platform/timerqueue.h"

namespace zelp {

class PortHandover;

// A number composed as a session on that line composes it: on the modem by the dial-string
// rules; on another line a SIP address as it is, a global number with its "+", and neither the
// prefix nor the suffix, which only a modem needs.
DialComposition ComposeForLine(const DialStringSettings& dialing, bool modemLine,
                               const MString& number);

// What the session needs from the dialog's controls. Texts are string-table texts or the
// user's dial string; ShowMessage shows an exclamation box and returns when it is answered, the
// detail (why, and what to do) under the message when there is one.
class DialSessionView {
 public:
  virtual MString DialStringText() const = 0;            // field 8046
  virtual void ShowDialString(const MString& text) = 0;  // field 8046
  virtual void ShowName(const MString& name) = 0;        // field 8045
  virtual bool RedialChecked() const = 0;                // check box 8047
  virtual void SetRedialChecked(bool checked) = 0;
  virtual void SetDialButtonText(const MString& text) = 0;  // button 1, while it exists
  virtual void EnableDialButton(bool enabled) = 0;
  virtual void SetStatusText(const MString& text) = 0;  // panel 8048
  virtual void ResetCallTimer() = 0;                    // panel 8051
  virtual void StopCallTimer() = 0;
  virtual void ResumeCallTimer() = 0;
  virtual void BringToTop() = 0;
  virtual void ShowMessage(unsigned stringId, const std::string& detail = {}) = 0;
  virtual void EndDialog(int result) = 0;
  // While an attempt runs, the port's descriptor (-1 when it has none, and once the attempt
  // ends): a view on an event loop calls PollNow when it becomes readable, and says so with true.
  virtual bool WatchInput(int /*descriptor*/) { return false; }
  // The name a caller is shown by: the phone list's where the view knows it, else the line's.
  virtual std::string CallerName(const IncomingCall& call) const { return call.name; }

 protected:
  ~DialSessionView() = default;
};

// Makes a line other than the modem for a session (the SIP line): nullptr, with problem set in
// words, when it cannot be had.
using LineMaker = std::function<std::unique_ptr<Line>(LineEvents& events, std::string& problem)>;

class DialSession final : public TimerTarget, private LineEvents, private ModemLine::InputWatch {
 public:
  static constexpr unsigned kTimeoutTimer = 1;
  static constexpr unsigned kRedialTimer = 2;

  // Makes the line (the modem on the settings' port), composes the number's dial string and keeps
  // the name.
  // attempts (null: nobody) is told how each attempt ended; ports (null: no watcher to tell) is
  // claimed for the port while the session has it. Both must outlive the session.
  // makeLine (empty: the modem of the settings) gives the line calls go on; unless it calls the
  // modem's way (Line::HandsetCarriesCalls), the dialing rules leave out what only a modem needs
  // (prefix, suffix), and the line's ringing, answer and end are shown.
  DialSession(const ModemSettings& settings, const MString& number, const MString& name,
              DialAttemptObserver* attempts = nullptr, PortHandover* ports = nullptr,
              const LineMaker& makeLine = {});
  ~DialSession();  // hangs up with the abort flag and closes the port; the modem saves its trace
  DialSession(const DialSession&) = delete;
  DialSession& operator=(const DialSession&) = delete;

  // Dialog start: takes the line, which opens the modem's port (false after message 7051, or
  // after telling why the number it was made with is not dialled, with the port left alone: the
  // dialog must end with 0), fills the view and sends "UserModemInit" through the line (7048
  // when the modem's answer refuses it). The caller then posts the Dial command; a dial waits for
  // that answer. Nothing here waits on the modem: its answers come as events.
  bool Start(DialSessionView* view);
  // Start in two steps, for a dialog that is painted in between: Open does all but the init
  // string, SendUserInit sends "UserModemInit".
  bool Open(DialSessionView* view);
  void SendUserInit();
  // The view is going away: hang up, and touch it no more.
  void Detach();
  // The dialog has ended: hang up and let the port go now, while the modem is being set up too;
  // the session dials no more and never opens the port again.
  void Finish();

  // Entry points for the main window and the DDE service.
  void SetName(const MString& name);
  // A number that cannot be dialled leaves the field empty, and the view (when attached) says why.
  void Compose(const MString& number);
  // A number from outside that cannot be dialled is only refused: the view (when attached) says
  // why, and the call, the number composed and the field stay as they are. False for a number
  // that can be dialled, which the caller then composes.
  bool Refuse(const MString& number);
  void StartDial();
  // Stops the polls; abort first sends a carriage return. DTR is dropped, or "ATH" is sent where
  // the port has no DTR line.
  void HangUp(bool abort);

  // User actions.
  void DialButton();  // button 1 or Enter
  void Escape();
  void CloseButton();        // 8076
  void DialStringChanged();  // any change of field 8046's text

  void OnTimer(unsigned id) override;
  // Bytes arrived on the port: read them now rather than at the line's next look, so a result
  // line shows at once. Nothing happens while the modem is neither dialing nor answering.
  void PollNow();

  bool IsDialing() const { return dialing_ != 0; }
  // A call coming in rings (button 1 answers it), or is talked on (button 1 hangs it up).
  bool IncomingRinging() const { return incoming_ == Incoming::kRinging; }
  bool IncomingTalking() const { return incoming_ == Incoming::kTalking; }
  // A dial is being started: the modem is being set up for it (button 1 reads "Hangup" already),
  // or the dial waits for the modem's answer to the init string.
  bool IsStarting() const { return placing_ != Placing::kNone || dialAfterInit_; }
  bool Finished() const { return finished_; }
  // Open found the port unusable (message 7051): the dialog ends without dialing.
  bool PortUnavailable() const { return portUnavailable_; }
  bool RedialPending() const;
  int16_t BusyCount() const { return busyCount_; }
  const MString& DialString() const { return dialString_; }
  const MString& Status() const { return status_; }  // the status panel's text
  const MString& Name() const { return name_; }
  const ModemSettings& Settings() const { return settings_; }
  // The line calls go on (null when it could not be had).
  Line* GetLine() { return line_.get(); }

 private:
  std::unique_ptr<Line> line_;  // null when the line could not be had
  std::string lineProblem_;
  int16_t dialing_ = 0;
  MString dialString_;
  DialComposition composed_;  // of the number last composed
  MString refusedNumber_;     // that number, when it was refused
  MString name_;
  DialSessionView* view_ = nullptr;
  DialAttemptObserver* attempts_ = nullptr;
  int16_t busyCount_ = 0;
  uint32_t dialStart_ = 0;
  ModemSettings settings_;
  bool attemptOpen_ = false;  // a dial placed and not yet reported
  MString attemptNumber_;     // the dial string and name of the attempt last dialled
  MString attemptName_;
  // The line places the dial (the modem is being set up for it); hung up meanwhile, the dial is
  // hung up as soon as it is placed.
  enum class Placing { kNone, kUnderWay, kHungUp };
  Placing placing_ = Placing::kNone;
  bool initPending_ = false;    // the modem has yet to answer "UserModemInit"
  bool dialAfterInit_ = false;  // a dial was asked for meanwhile: it goes once the answer is in
  MString status_;              // what the status panel shows
  MString statusBeforeDial_;    // put back when a dial cannot be placed
  bool finished_ = false;
  bool portUnavailable_ = false;
  // A message about a dial that failed is up: a dial asked for meanwhile leaves its number in the
  // field for the user, rather than fail again behind the message and stack another one.
  bool messageUp_ = false;
  bool refusalUp_ = false;  // the box that refuses a number is up
  enum class Incoming { kNone, kRinging, kTalking };
  Incoming incoming_ = Incoming::kNone;
  bool answeredHere_ = false;  // the call coming in was answered through this session

  // Dialing, or a dial being set up that nothing has hung up yet: button 1 reads "Hangup".
  bool AttemptUnderWay() const { return dialing_ || placing_ == Placing::kUnderWay; }

  // The line dials and calls the modem's way (HandsetCarriesCalls).
  bool OnModem() const { return line_ && line_->HandsetCarriesCalls(); }
  // Tells the user why the number last composed is not dialled, if it was refused.
  void ShowRefusal();
  void ShowRefusal(const DialComposition& composed, const MString& number);
  // Tells the call log how the attempt going on ended; nothing when none is.
  void ReportAttempt(std::string_view outcome);
  void EndAttempt(unsigned statusId);
  void OnBusy();
  void ArmRedial();  // after "RedialPause"
  void ArmTimeout();
  bool TimedOut();
  void SetStatus(unsigned stringId);
  void ShowStatus(const MString& text);
  void ShowMessage(unsigned stringId, const std::string& detail = {});
  // A call coming in: answered, hung up, over; let go when the session ends (hung up when it was
  // answered here, else left ringing for the call watch).
  void AnswerIncoming();
  void HangUpIncoming();
  void EndIncoming();
  void LetIncomingGo();

  // LineEvents: the line's outcomes. The modem tells neither ringing nor an answer: the handset
  // hears them.
  void LinePlaced(bool placed) override;
  void LineRinging() override;
  void LineConnected() override;
  void LineBusy() override;
  void LineNoAnswer() override;
  void LineFailed(const LineFault& fault) override;
  void LineEnded() override;
  void LineIncomingCall(const IncomingCall& call) override;
  // ModemLine::InputWatch: passed on to the view.
  bool WatchInput(int descriptor) override;
  // The line's answer to "UserModemInit".
  void LineSetUpAnswered(bool accepted) override;
};

}  // namespace zelp
