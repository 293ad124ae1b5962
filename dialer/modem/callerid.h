// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CallerIdReader: what a modem says about incoming calls, read from its raw bytes. It knows the
// formatted caller ID lines (DATE=, TIME=, NMBR=, NAME=, MESG=, each alone on a line), the
// cellular "+CLIP:" line and a bare RING (a call without caller ID). A call begins with the first
// of these and ends when no RING has come for kCallEndsAfterMs; times are the caller's monotonic
// milliseconds, so a virtual clock drives it. Other lines (OK, echoes, other caller ID keys) are
// passed over; a line longer than kLongestLine is cut, never kept whole.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelp {

struct IncomingCall {
  std::string date;    // as the modem sent it ("1221": month and day)
  std::string time;    // "1439": hours and minutes
  std::string number;  // "O" out of area, "P" private, as the modem sent them
  std::string name;
  std::string message;
  int rings = 0;
  int64_t startMs = 0;     // the first line of the call
  int64_t lastRingMs = 0;  // the last RING (startMs until one came)
};

// The number as a person reads it: "Out of area" for "O", "Private" for "P", else as it came.
std::string DisplayNumber(const IncomingCall& call);
// True when the number can be dialled back (digits, not out of area or private).
bool CanCallBack(const IncomingCall& call);

struct CallEvent {
  enum class Kind { Ringing, Ended } kind;  // Ringing: new call, new caller ID or a new RING
  IncomingCall call;
};

class CallerIdReader {
 public:
  static constexpr int64_t kCallEndsAfterMs = 8000;
  static constexpr size_t kLongestLine = 256;

  // Bytes as they came from the port at nowMs; the events they caused, in order.
  std::vector<CallEvent> Feed(std::string_view bytes, int64_t nowMs);
  // Ends the call once kCallEndsAfterMs passed since its last RING.
  std::vector<CallEvent> Tick(int64_t nowMs);
  // Ends a call going on at once (the port was let go: nothing more will be heard of it).
  std::vector<CallEvent> EndCall();
  // When Tick next has something to do, if a call is going on.
  std::optional<int64_t> NextDeadline() const;
  bool InCall() const { return call_.has_value(); }
  const std::optional<IncomingCall>& Call() const { return call_; }

 private:
  void Line(std::string_view line, int64_t nowMs, std::vector<CallEvent>& events);
  IncomingCall& Begin(int64_t nowMs);

  std::string line_;
  bool lineCut_ = false;
  bool changed_ = false;  // caller ID came since the last event
  std::optional<IncomingCall> call_;
};

}  // namespace zelp
