// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sipcallwatch.h"

#include "platform/tickclock.h"

namespace zelp {

SipCallWatch::SipCallWatch(const LineMaker& makeLine, LineEvents& listener) : listener_(listener) {
  LineEvents& events = *this;
  if (makeLine) line_ = makeLine(events, problem_);
}

// A call answered elsewhere in the program (the Dial dialog) goes on without the watch.
SipCallWatch::~SipCallWatch() {
  if (line_ && answeredHere_) line_->HangUp(true);
}

void SipCallWatch::LineIncomingCall(const IncomingCall& call) {
  IncomingCall stamped = call;
  stamped.startMs = stamped.lastRingMs = CurrentClock().MonotonicMs();
  ringing_ = true;
  answered_ = answeredHere_ = false;
  listener_.LineIncomingCall(stamped);
}

void SipCallWatch::LineConnected() {
  if (!ringing_ || answered_) return;
  answered_ = true;
  listener_.LineConnected();
}

void SipCallWatch::LineEnded() {
  if (!ringing_) return;
  Over();
  listener_.LineEnded();
}

void SipCallWatch::LineAnsweredElsewhere() {
  if (!ringing_) return;
  Over();
  listener_.LineAnsweredElsewhere();
}

bool SipCallWatch::Answer() {
  if (!CallRinging() || !line_->Answer()) return false;
  answeredHere_ = true;
  // Told from here: the line's own word that the call is up follows, and is not told twice.
  LineConnected();
  return true;
}

bool SipCallWatch::Reject() {
  if (!CallRinging() || !line_->Reject()) return false;
  Over();
  return true;
}

void SipCallWatch::HangUp() {
  if (!ringing_) return;
  line_->HangUp(false);
  Over();
}

bool SipCallWatch::SendTones(std::string_view digits) {
  return InCall() && line_->SendTones(digits);
}

}  // namespace zelp
