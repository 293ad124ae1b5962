// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// SipCallWatch: incoming calls on the SIP account while the dialer watches for calls. It keeps a
// SIP line registered and tells its listener of each call as it rings and as it ends, with how
// it ended in the call log's words and the time talked; the user answers, turns away or hangs up
// through it. One call at a time: the line turns a second caller away as busy.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialer/modem/dialsession.h"
#include "dialer/modem/line.h"

namespace zelp {

namespace sip_outcome {
inline constexpr std::string_view kAnswered = "answered";
inline constexpr std::string_view kMissed = "missed";
inline constexpr std::string_view kRejected = "rejected";
inline constexpr std::string_view kAnsweredElsewhere = "answered elsewhere";
}  // namespace sip_outcome

class SipCallWatch final : private LineEvents {
 public:
  class Listener {
   public:
    virtual void SipCallRinging(const IncomingCall& call) = 0;
    // talkedSeconds: from the answer to the end, 0 for a call nobody here answered.
    virtual void SipCallEnded(const IncomingCall& call, std::string_view outcome,
                              int64_t talkedSeconds) = 0;

   protected:
    ~Listener() = default;
  };

  SipCallWatch(const LineMaker& makeLine, Listener& listener);
  ~SipCallWatch();
  SipCallWatch(const SipCallWatch&) = delete;
  SipCallWatch& operator=(const SipCallWatch&) = delete;

  // The line could be had; else Problem says why.
  bool Usable() const { return line_ != nullptr; }
  const std::string& Problem() const { return problem_; }

  bool CallRinging() const { return call_.has_value() && !answered_; }
  bool InCall() const { return call_.has_value() && answered_; }
  // The ringing call; false when none rings or the line would not.
  bool Answer();
  bool Reject();
  // Ends the call answered here.
  void HangUp();
  // Keypad tones during the call answered here.
  bool SendTones(std::string_view digits);

 private:
  void End(std::string_view outcome);

  void LineRinging() override {}
  void LineConnected() override;
  void LineBusy() override {}
  void LineNoAnswer() override {}
  void LineFailed(const LineFault&) override {
    End(answered_ ? sip_outcome::kAnswered : sip_outcome::kMissed);
  }
  void LineEnded() override { End(answered_ ? sip_outcome::kAnswered : sip_outcome::kMissed); }
  void LineIncomingCall(const IncomingCall& call) override;
  void LineAnsweredElsewhere() override { End(sip_outcome::kAnsweredElsewhere); }

  Listener& listener_;
  std::unique_ptr<Line> line_;
  std::string problem_;
  std::optional<IncomingCall> call_;
  bool answered_ = false;
  int64_t answeredMs_ = 0;
};

}  // namespace zelp
