// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialattemptlog.h"

#include <QtGlobal>

#include <ctime>
#include <string>

#include "dialer/app/calllog.h"

namespace zelp {

void DialAttemptLog::AttemptEnded(const DialAttempt& attempt) {
  // The record is made when the attempt ends, so its start is reckoned back: ended at 12:00:50
  // after 50 seconds, it is dated 12:00:00. The values fill CallRecord by position; false marks
  // the call as outgoing.
  CallRecord record{LocalIsoTime(static_cast<int64_t>(std::time(nullptr)) - attempt.seconds),
                    false,
                    attempt.number,
                    attempt.name,
                    attempt.seconds,
                    std::string(attempt.outcome)};
  if (!AppendCallRecord(CallLogPath(), record))
    qWarning("ZELP Dialer: the call log %s could not be written", CallLogPath().GetText());
}

}  // namespace zelp
