// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sipcallwatch.h"

#include <algorithm>

#include "platform/tickclock.h"

namespace zelp {

SipCallWatch::SipCallWatch(const LineMaker& makeLine, Listener& listener) : listener_(listener) {
  LineEvents& events = *this;
  if (makeLine) line_ = makeLine(events, problem_);
}

SipCallWatch::~SipCallWatch() {
  if (line_) line_->HangUp(true);
}

void SipCallWatch::LineIncomingCall(const IncomingCall& call) {
  const int64_t now = CurrentClock().MonotonicMs();
  call_ = call;
  call_->startMs = call_->lastRingMs = now;
  answered_ = false;
  listener_.SipCallRinging(*call_);
}

void SipCallWatch::LineConnected() {
  if (!call_ || answered_) return;
  answered_ = true;
  answeredMs_ = CurrentClock().MonotonicMs();
}

bool SipCallWatch::Answer() {
  if (!CallRinging() || !line_->Answer()) return false;
  // Counted from here: the line's own word that the call is up follows at once.
  LineConnected();
  return true;
}

bool SipCallWatch::Reject() {
  if (!CallRinging() || !line_->Reject()) return false;
  End(sip_outcome::kRejected);  // no event follows a rejection
  return true;
}

void SipCallWatch::HangUp() {
  if (!call_) return;
  line_->HangUp(false);
  End(answered_ ? sip_outcome::kAnswered : sip_outcome::kRejected);
}

bool SipCallWatch::SendTones(std::string_view digits) {
  return InCall() && line_->SendTones(digits);
}

void SipCallWatch::End(std::string_view outcome) {
  if (!call_) return;
  const IncomingCall call = *call_;
  const int64_t talked =
      answered_ ? std::max<int64_t>(CurrentClock().MonotonicMs() - answeredMs_, 0) / 1000 : 0;
  call_.reset();
  answered_ = false;
  listener_.SipCallEnded(call, outcome, talked);
}

}  // namespace zelp
