// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// SipCallWatch: incoming calls on the SIP account while the dialer watches for calls. It keeps the
// account's line registered (the one a Dial dialog shares while it is open) and passes the line's
// events of each call coming in on to its listener, whoever answers the call; the user answers,
// turns away or hangs up through it, and, as on any line, hears nothing back of what it did
// itself. One call at a time: the line turns a second caller away as busy.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialer/modem/dialsession.h"
#include "dialer/modem/line.h"

namespace zelp {

class SipCallWatch final : private LineEvents {
 public:
  // listener hears LineIncomingCall (the call's start and last ring stamped now), LineConnected,
  // LineEnded and LineAnsweredElsewhere of each call coming in; it must outlive the watch.
  SipCallWatch(const LineMaker& makeLine, LineEvents& listener);
  ~SipCallWatch();
  SipCallWatch(const SipCallWatch&) = delete;
  SipCallWatch& operator=(const SipCallWatch&) = delete;

  // The line could be had; else Problem says why.
  bool Usable() const { return line_ != nullptr; }
  const std::string& Problem() const { return problem_; }

  bool CallRinging() const { return ringing_ && !answered_; }
  // A call that came in is talked on, answered here or elsewhere in the program.
  bool InCall() const { return ringing_ && answered_; }
  // The ringing call; false when none rings or the line would not.
  bool Answer();
  bool Reject();
  // Ends the call that came in.
  void HangUp();
  // Keypad tones during that call.
  bool SendTones(std::string_view digits);

 private:
  void Over() { ringing_ = answered_ = answeredHere_ = false; }

  void LineRinging() override {}
  void LineConnected() override;
  void LineBusy() override {}
  void LineNoAnswer() override {}
  void LineFailed(const LineFault&) override { LineEnded(); }
  void LineEnded() override;
  void LineIncomingCall(const IncomingCall& call) override;
  void LineAnsweredElsewhere() override;

  LineEvents& listener_;
  std::unique_ptr<Line> line_;
  std::string problem_;
  bool ringing_ = false;  // a call came in and is not over
  bool answered_ = false;
  bool answeredHere_ = false;  // through Answer, not by another user of the line
};

}  // namespace zelp
