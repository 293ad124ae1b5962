// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DialAttemptLog: the dialer's call log as the Dial dialogs see it. Each attempt that ends becomes
// an outgoing record of ZELPCALL.CSV, dated from when it began; a log that cannot be written is
// reported on the program's error output, and the dial goes on.
#pragma once

#include "dialer/modem/dialattempt.h"

namespace zelp {

class DialAttemptLog final : public DialAttemptObserver {
 public:
  void AttemptEnded(const DialAttempt& attempt) override;
};

}  // namespace zelp
