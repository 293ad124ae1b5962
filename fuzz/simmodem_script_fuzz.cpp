// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated modem's dosdevices "sim" file on arbitrary text, then arbitrary command bytes
// received by the modem it made, with the clock run until its output is all readable.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "platform/comm/simmodem.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  zelp::VirtualClock clock;
  zelp::SetClock(&clock);
  {
    zelp::SimModem modem;
    std::string problem;
    const std::string script = in.ConsumeRandomLengthString(600);
    if (!modem.Configure(script, problem) && problem.empty()) std::abort();  // a refusal says why
    modem.SetDtr(true);
    while (in.remaining_bytes() > 0) {
      modem.Receive(in.ConsumeRandomLengthString(80));
      clock.Advance(in.ConsumeIntegralInRange<int64_t>(0, 70000));
      modem.TakeOutput(modem.PendingBytes());
      if (in.ConsumeBool()) modem.SetDtr(!modem.Dtr());
    }
    for (int i = 0; i < 64; ++i) {
      std::optional<int64_t> due = modem.NextOutputDue();
      if (!due) break;
      if (*due > clock.MonotonicMs()) clock.Advance(*due - clock.MonotonicMs());
      modem.TakeOutput(4096);
    }
  }
  zelp::SetClock(nullptr);
  return 0;
}
