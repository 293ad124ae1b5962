// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The caller ID reader on arbitrary modem bytes at arbitrary times: what it tells does not depend
// on how the bytes were cut into reads, no field it keeps outgrows a line, a NUL stays inside a
// number as the modem sent it, and a call always ends when its time is up or the port goes.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/modem/callerid.h"
#include "platform/asciitext.h"

namespace {

using zelp::CallerIdReader;
using zelp::CallEvent;
using zelp::IncomingCall;

bool SameCall(const IncomingCall& a, const IncomingCall& b) {
  return a.date == b.date && a.time == b.time && a.number == b.number && a.name == b.name &&
         a.message == b.message && a.rings == b.rings && a.startMs == b.startMs &&
         a.lastRingMs == b.lastRingMs;
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "caller ID reader: %s\n", what);
  std::abort();
}

void CheckFields(const IncomingCall& call) {
  for (const std::string* field : {&call.date, &call.time, &call.number, &call.name, &call.message})
    Check(field->size() <= CallerIdReader::kLongestLine, "a field longer than a line");
}

// The calls that ended, in order: the part of what a reader tells that cannot depend on how the
// bytes were cut (a burst of caller ID lines is told once per read).
struct Run {
  std::vector<IncomingCall> ended;
  void Take(const std::vector<CallEvent>& events) {
    for (const CallEvent& event : events) {
      CheckFields(event.call);
      if (event.kind == CallEvent::Kind::Ended) ended.push_back(event.call);
    }
  }
};

bool SameEnded(const Run& a, const Run& b) {
  if (a.ended.size() != b.ended.size()) return false;
  for (size_t i = 0; i < a.ended.size(); ++i)
    if (!SameCall(a.ended[i], b.ended[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  // A number as a modem may send it, NULs and all, read back as it came.
  // (A blank at either end is no part of a number; a line end ends it.)
  std::string number = in.ConsumeRandomLengthString(64);
  if (!number.empty() && number.find_first_of("\r\n") == std::string::npos &&
      !zelp::IsAsciiSpace(number.front()) && !zelp::IsAsciiSpace(number.back())) {
    CallerIdReader reader;
    Run run;
    run.Take(reader.Feed("NMBR=" + number + "\r\n", 0));
    Check(reader.Call() && reader.Call()->number == number, "the number was not kept as sent");
  }

  // Reads of the rest, each at a time of its own; fed once as they came and once cut in two more.
  struct Read {
    std::string bytes;
    int64_t atMs;
  };
  std::vector<Read> reads;
  int64_t now = 0;
  while (in.remaining_bytes() > 0 && reads.size() < 64) {
    now += in.ConsumeIntegralInRange<int64_t>(0, 20000);
    reads.push_back({in.ConsumeRandomLengthString(512), now});
  }
  CallerIdReader whole, cut;
  Run wholeRun, cutRun;
  for (const Read& read : reads) {
    wholeRun.Take(whole.Feed(read.bytes, read.atMs));
    const size_t half = read.bytes.size() / 2;
    cutRun.Take(cut.Feed(std::string_view(read.bytes).substr(0, half), read.atMs));
    cutRun.Take(cut.Feed(std::string_view(read.bytes).substr(half), read.atMs));
    Check(whole.InCall() == cut.InCall(), "cutting the reads changed whether a call goes on");
    if (whole.InCall()) {
      Check(SameCall(*whole.Call(), *cut.Call()), "cutting the reads changed the call");
      Check(whole.NextDeadline() == whole.Call()->lastRingMs + CallerIdReader::kCallEndsAfterMs,
            "the deadline is not the last ring's");
    }
  }
  Check(SameEnded(wholeRun, cutRun), "cutting the reads changed the calls that ended");

  // Time runs out: the call ends once, then nothing more.
  if (whole.InCall()) {
    const int64_t deadline = *whole.NextDeadline();
    Check(whole.Tick(deadline - 1).empty(), "a call ended before its time");
    std::vector<CallEvent> ended = whole.Tick(deadline);
    Check(ended.size() == 1 && ended[0].kind == CallEvent::Kind::Ended, "a call did not end");
    Check(!whole.InCall() && whole.Tick(deadline + 1).empty(), "a call went on after its end");
  }
  std::vector<CallEvent> gone = cut.EndCall();
  Check(!cut.InCall() && cut.EndCall().empty() && gone.size() <= 1, "a call outlived its port");
  return 0;
}
