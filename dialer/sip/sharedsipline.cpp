// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/sip/sharedsipline.h"

#include <algorithm>
#include <utility>

namespace zelp {

// Puts several users on one underlying line. Each User passes its commands to line_, most of them
// only if caller_ or incoming_ says the call is its to act on. The line's events come back to
// SharedSipLine, which routes them by the same two fields: to the caller's listener for a call
// going out, to the users in users_ for one coming in. The fields are updated before any listener
// is told, so a listener that calls back finds the new state.
class SharedSipLine::User final : public Line {
 public:
  User(SharedSipLine& shared, LineEvents& events) : shared_(shared), events_(events) {}
  ~User() override { shared_.Leave(this); }
  User(const User&) = delete;
  User& operator=(const User&) = delete;

  LineEvents& Events() const { return events_; }

  bool Dial(std::string_view number) override {
    Line& line = *shared_.line_;
    if (!line.Dial(number)) return false;
    // Taken only once the line accepts: a refused dial leaves caller_ alone, so another user's
    // call keeps its events.
    shared_.caller_ = this;
    return true;
  }

  void HangUp(bool abort) override {
    if (shared_.caller_ == this) {
      // Cleared before the line hangs up, so an end reported from inside HangUp finds no caller to
      // tell.
      shared_.caller_ = nullptr;
      return shared_.line_->HangUp(abort);
    }
    if (!shared_.incoming_) return;
    // Cleared first for the same reason; the other users then hear the end once, from TellOthers
    // below.
    shared_.incoming_ = false;
    shared_.line_->HangUp(abort);
    shared_.TellOthers(this, [](LineEvents& events) { events.LineEnded(); });
  }

  // incoming_ stays set after an answer, because it also covers the talk: the connect and the end
  // still go to everyone.
  bool Answer() override { return shared_.incoming_ && shared_.line_->Answer(); }

  bool Reject() override {
    if (!shared_.incoming_ || !shared_.line_->Reject()) return false;
    shared_.incoming_ = false;
    shared_.TellOthers(this, [](LineEvents& events) { events.LineEnded(); });
    return true;
  }

  bool SendTones(std::string_view digits) override {
    return (shared_.caller_ == this || shared_.incoming_) && shared_.line_->SendTones(digits);
  }

  bool InCall() const override {
    return (shared_.caller_ == this || shared_.incoming_) && shared_.line_->InCall();
  }

  std::string LastProblem() const override { return shared_.line_->LastProblem(); }

 private:
  SharedSipLine& shared_;
  LineEvents& events_;
};

SharedSipLine::SharedSipLine(LineMaker makeLine) : makeLine_(std::move(makeLine)) {}

SharedSipLine::~SharedSipLine() = default;

std::unique_ptr<Line> SharedSipLine::Join(LineEvents& events, std::string& problem) {
  // A failed attempt leaves line_ null, so the next Join tries again.
  if (!line_) {
    LineEvents& mine = *this;
    if (makeLine_) line_ = makeLine_(mine, problem);
    if (!line_) return nullptr;
  }
  auto user = std::make_unique<User>(*this, events);
  users_.push_back(user.get());
  return user;
}

LineMaker SharedSipLine::Maker() {
  return [this](LineEvents& events, std::string& problem) { return Join(events, problem); };
}

void SharedSipLine::Leave(User* user) {
  if (caller_ == user) {
    // Cleared before the hang-up, so that no event reaches a user that is being destroyed.
    caller_ = nullptr;
    line_->HangUp(true);
  }
  users_.erase(std::remove(users_.begin(), users_.end(), user), users_.end());
  // The last one out lets the account go: its registration ends with the line.
  if (users_.empty()) {
    incoming_ = false;
    line_.reset();
  }
}

bool SharedSipLine::SendTones(std::string_view digits) {
  return line_ && line_->InCall() && line_->SendTones(digits);
}

template <typename Tell>
void SharedSipLine::TellOthers(const User* except, Tell tell) {
  // A listener may destroy users while it is told. The loop walks a copy and looks each pointer up
  // in users_ before using it: if A's handler destroys B, B is still in the copy but is skipped.
  const std::vector<User*> users = users_;
  for (User* user : users) {
    if (user == except || std::find(users_.begin(), users_.end(), user) == users_.end()) continue;
    tell(user->Events());
  }
}

LineEvents* SharedSipLine::Caller() const { return caller_ ? &caller_->Events() : nullptr; }

void SharedSipLine::LinePlaced(bool placed) {
  // Fetched before caller_ is cleared, since a call that was not placed must still be reported to
  // its caller.
  LineEvents* caller = Caller();
  if (!placed) caller_ = nullptr;
  if (caller) caller->LinePlaced(placed);
}

void SharedSipLine::LineRinging() {
  if (LineEvents* caller = Caller()) caller->LineRinging();
}

void SharedSipLine::LineConnected() {
  if (incoming_) return TellOthers(nullptr, [](LineEvents& events) { events.LineConnected(); });
  if (LineEvents* caller = Caller()) caller->LineConnected();
}

// The end of a call going out: it is nobody's any more when its caller hears of it.
LineEvents* SharedSipLine::TakeCaller() {
  LineEvents* caller = Caller();
  // Cleared before the caller is told, so a new call it dials from its handler is not wiped
  // afterwards.
  caller_ = nullptr;
  return caller;
}

void SharedSipLine::LineBusy() {
  if (LineEvents* caller = TakeCaller()) caller->LineBusy();
}

void SharedSipLine::LineNoAnswer() {
  if (LineEvents* caller = TakeCaller()) caller->LineNoAnswer();
}

void SharedSipLine::LineFailed(const LineFault& fault) {
  if (!incoming_) {
    if (LineEvents* caller = TakeCaller()) caller->LineFailed(fault);
    return;
  }
  incoming_ = false;
  TellOthers(nullptr, [&](LineEvents& events) { events.LineFailed(fault); });
}

void SharedSipLine::LineEnded() {
  if (!incoming_) {
    if (LineEvents* caller = TakeCaller()) caller->LineEnded();
    return;
  }
  incoming_ = false;
  TellOthers(nullptr, [](LineEvents& events) { events.LineEnded(); });
}

void SharedSipLine::LineIncomingCall(const IncomingCall& call) {
  incoming_ = true;
  TellOthers(nullptr, [&](LineEvents& events) { events.LineIncomingCall(call); });
}

void SharedSipLine::LineAnsweredElsewhere() {
  incoming_ = false;
  TellOthers(nullptr, [](LineEvents& events) { events.LineAnsweredElsewhere(); });
}

}  // namespace zelp
