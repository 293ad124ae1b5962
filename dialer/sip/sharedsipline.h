// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// SharedSipLine: the SIP account's one line in the dialer's process. The Dial dialog and the call
// watch each join it and see a Line of their own, so the account is registered once, from the
// first join to the last user's leaving, and a call coming in rings once. A call a user places is
// that user's: its events go to it alone. A call coming in is everybody's: each user hears it
// ring, connect and end, whoever answers it; the user that turns it away or hangs it up is told
// nothing (as on any line), the others hear it end.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/modem/dialsession.h"
#include "dialer/modem/line.h"

namespace zelp {

class SharedSipLine final : private LineEvents {
 public:
  // makeLine makes the line when the first user joins (the account as the settings say then).
  explicit SharedSipLine(LineMaker makeLine);
  ~SharedSipLine();
  SharedSipLine(const SharedSipLine&) = delete;
  SharedSipLine& operator=(const SharedSipLine&) = delete;

  // A line of the user's own on the shared one; nullptr, with problem set in words, when the line
  // cannot be had. The shared line must outlive it.
  std::unique_ptr<Line> Join(LineEvents& events, std::string& problem);
  // Join, for a DialSession or a call watch.
  LineMaker Maker();

  size_t Users() const { return users_.size(); }
  // Keypad tones for the call going on, whichever user has it; false when none is connected.
  bool SendTones(std::string_view digits);

 private:
  class User;
  friend class User;

  void Leave(User* user);
  // Every user but one (null: all), each still joined when its turn comes.
  template <typename Tell>
  void TellOthers(const User* except, Tell tell);
  LineEvents* Caller() const;
  LineEvents* TakeCaller();

  void LinePlaced(bool placed) override;
  void LineRinging() override;
  void LineConnected() override;
  void LineBusy() override;
  void LineNoAnswer() override;
  void LineFailed(const LineFault& fault) override;
  void LineEnded() override;
  void LineIncomingCall(const IncomingCall& call) override;
  void LineAnsweredElsewhere() override;

  LineMaker makeLine_;
  std::unique_ptr<Line> line_;  // while anybody has joined
  std::vector<User*> users_;
  User* caller_ = nullptr;  // the user whose call is going out
  bool incoming_ = false;   // a call coming in rings or is talked on
};

}  // namespace zelp
