// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The modem line reader over the simulated modem sending arbitrary bytes at arbitrary times:
// MModem::WaitForResult until the bytes run out, and MZelpComm::ReadLine into buffers of the
// input's size, all on a virtual clock so that every silence and time-out passes at once.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialer/modem/mmodem.h"
#include "fuzz/fuzzroot.h"
#include "platform/comm/portlock.h"
#include "platform/comm/simport.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    zelp::SetCommLockDirectory(zelp::fuzz::FuzzRoot());
    return true;
  }();
  (void)ready;
  FuzzedDataProvider in(data, size);
  zelp::VirtualClock clock;
  zelp::SetClock(&clock);
  {
    std::shared_ptr<zelp::SimModem> sim = zelp::AttachSimModem(1);
    sim->SetResponding(false);
    zelp::MModem modem(1, 2400);
    modem.SetTracing(in.ConsumeBool());
    modem.SetReplyTimeout(in.ConsumeIntegralInRange<int16_t>(0, 3000));
    const uint16_t capacity = in.ConsumeIntegralInRange<uint16_t>(0, 300);
    int64_t at = 0;
    while (in.remaining_bytes() > 0) {
      at += in.ConsumeIntegralInRange<int64_t>(0, 3000);
      sim->Transmit(in.ConsumeRandomLengthString(64), at);
    }
    for (int i = 0; i < 8; ++i) {
      int result = modem.WaitForResult();
      if (result < -3 || result > 50) std::abort();
      std::vector<char> line(capacity + 1u, '\x7f');
      int n = modem.ReadLine(line.data(), capacity);
      if (line[capacity] != '\x7f' || n < 0 || (capacity > 0 && n >= capacity)) std::abort();
      modem.ReadReplyLine();
    }
  }
  zelp::DetachSimModem(1);
  zelp::SetClock(nullptr);
  return 0;
}
