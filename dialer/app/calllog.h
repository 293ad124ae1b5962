// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The call log "ZELPCALL.CSV" next to the program: one call a line in the phone list's form
// (comma-separated, a field with a comma or a quote in double quotes): local date and time in ISO
// 8601, "in" or "out", number, name, duration in seconds, outcome. A text that a spreadsheet
// would take for a formula (it begins with "=", "+", "-" or "@") is written with a "'" before it,
// which reading takes off again. Every change rewrites the file through a temporary file and a
// rename, so a crash leaves the old log or the new one, never a cut line; the newest
// kCallLogLimit calls are kept. A damaged or foreign line is skipped; a line that reads as a call
// is written back as that same call.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/modem/dialattempt.h"
#include "foundation/mstring.h"

namespace zelp {

constexpr size_t kCallLogLimit = 1000;

// The outcomes the dialer writes: a dial's (dialattempt.h), and an incoming call's (a SIP call's
// in dialer/sip/sipcallwatch.h).
namespace call_outcome {
constexpr std::string_view kRang = "rang";  // the dialer cannot tell who answered
// Calls coming in on a line that tells how they ended (the SIP line).
constexpr std::string_view kAnswered = "answered";
constexpr std::string_view kMissed = "missed";
constexpr std::string_view kRejected = "rejected";
constexpr std::string_view kAnsweredElsewhere = "answered elsewhere";
}  // namespace call_outcome

struct CallRecord {
  std::string when;  // "2026-12-21T14:39:05", local time
  bool incoming = false;
  std::string number;
  std::string name;
  int64_t seconds = 0;
  std::string outcome;

  friend bool operator==(const CallRecord&, const CallRecord&) = default;
};

// Program directory + "ZELPCALL.CSV".
MString CallLogPath();

// The local time of a host time as the log writes it.
std::string LocalIsoTime(int64_t unixSeconds);

std::string FormatCallRecord(const CallRecord& record);
// False for a line that is not a call as this log writes it.
bool ParseCallRecord(std::string_view line, CallRecord& record);

// The calls in file order (oldest first), damaged lines left out.
std::vector<CallRecord> ReadCallLog(const MString& path);
// Adds the call at the end, keeping the newest kCallLogLimit; false when the file could not be
// written (it is then as it was).
bool AppendCallRecord(const MString& path, const CallRecord& record);
// Empties the log; false when it could not be written.
bool ClearCallLog(const MString& path);

}  // namespace zelp
