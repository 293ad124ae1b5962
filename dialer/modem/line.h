// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Line: a telephone line as the Dial dialog, busy redial, the call watch and the call log see it,
// whatever carries the call. Every request returns at once; what then happens on the line comes
// back later, one event at a time, through the LineEvents the line was made with. The owner's
// event loop runs between events, never inside a request; an event's handler may make requests
// of the line, but must not destroy it.
#pragma once

#include <string>
#include <string_view>

#include "dialer/modem/callerid.h"

namespace zelp {

// Why a call could not go on.
enum class LineFailure {
  kNoCarrier,   // the line dropped or has no carrier
  kNoDialtone,  // nothing to dial on
  kLineError,   // the line's device refused the request
  kRefused,     // the network refused the number (no such number, not allowed)
};

struct LineFault {
  LineFailure kind;
  std::string reason;  // the line's own words for it, for a trace or a detail text
};

class LineEvents {
 public:
  // The call Dial began is placed (true), or could not be placed after all (false: nothing is
  // going on). Sent only by a line that places a call after Dial returned (the modem line, once
  // the modem has been set up for the dial); a line that places it within Dial sends neither.
  virtual void LinePlaced(bool /*placed*/) {}
  // The far end rings.
  virtual void LineRinging() = 0;
  // The far end answered.
  virtual void LineConnected() = 0;
  // The far end is busy: the call is over.
  virtual void LineBusy() = 0;
  // Nobody answered within the line's own time: the call is over.
  virtual void LineNoAnswer() = 0;
  // The call could not go on: it is over.
  virtual void LineFailed(const LineFault& fault) = 0;
  // The far end hung up.
  virtual void LineEnded() = 0;
  // Somebody calls (again, when more of the caller became known).
  virtual void LineIncomingCall(const IncomingCall& call) = 0;
  // The incoming call stopped ringing because another telephone of the same number took it (a
  // line that cannot tell says LineEnded).
  virtual void LineAnsweredElsewhere() { LineEnded(); }
  // The line's answer to the set-up command SendSetUp sent: it took it (true) or refused it.
  virtual void LineSetUpAnswered(bool /*accepted*/) {}

 protected:
  ~LineEvents() = default;
};

// The events of a line that carries no calls for its owner (a run of modem commands, a check of
// the registration, a benchmark): every one dropped, but those a derived listener overrides. A
// listener that follows calls derives from LineEvents itself, so that each event it must act on
// has to be written out.
class IgnoredLineEvents : public LineEvents {
 public:
  void LineRinging() override {}
  void LineConnected() override {}
  void LineBusy() override {}
  void LineNoAnswer() override {}
  void LineFailed(const LineFault& /*fault*/) override {}
  void LineEnded() override {}
  void LineIncomingCall(const IncomingCall& /*call*/) override {}
};

class Line {
 public:
  virtual ~Line() = default;

  // Places a call to number, in the line's own dialling form. False when it could not be placed
  // (nothing is going on then); true when the call is under way, and its events follow (first
  // LinePlaced, from a line that places the call later).
  virtual bool Dial(std::string_view number) = 0;
  // Ends the call going on, if any; abort also stops one that is still being placed. No event
  // follows a hang-up.
  virtual void HangUp(bool abort) = 0;
  // Takes, or turns away, the incoming call; false when the line cannot (or none rings).
  virtual bool Answer() = 0;
  virtual bool Reject() = 0;
  // Keypad tones during a call; false when the line cannot send them.
  virtual bool SendTones(std::string_view digits) = 0;
  // A call is under way: placed and not yet over.
  virtual bool InCall() const = 0;
  // Why the last request failed, in words for the user; "" when the line has nothing to add.
  virtual std::string LastProblem() const { return {}; }

  // What a dialog does with the line before and after its calls; a line that needs none of it
  // keeps these defaults.
  // Takes the line for the dialog (the modem: opens and sets up its port). False, with
  // LastProblem() saying why, when it cannot be had.
  virtual bool Take() { return true; }
  // Sends the user's own set-up command (the modem's "UserModemInit"); true when it went, and
  // LineSetUpAnswered follows. False at once when the line has no such command.
  virtual bool SendSetUp(std::string_view /*command*/) { return false; }
  // The owner is done with the line: every answer awaited is dropped untold, the call hung up,
  // and the line let go for good.
  virtual void Shut() {}
  // The descriptor the owner watches for the line became readable.
  virtual void InputReady() {}
  // Dial returned and the call is still being placed: LinePlaced follows.
  virtual bool Placing() const { return false; }
  // The modem's way of calling: the number is dialled with what only a modem needs (prefix,
  // suffix), and the handset, not the line, carries the call, so the line tells neither ringing
  // nor an answer to show, and its owner gives the modem's texts.
  virtual bool HandsetCarriesCalls() const { return false; }
};

}  // namespace zelp
