// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Waits for a modem result with a 10 s reply time-out on a pseudo-terminal that never answers,
// the port reached as COM1 through a dosdevices link in a fresh ZELP root. The wait should sleep
// on the port, not spin: the last line gives the CPU seconds it took and how many milliseconds
// after the time-out it ended (goal: cpu_s under 0.05, late_ms under 60). The wait counts whole
// ticks of 55 ms from the tick it started in, so late_ms may be down to one tick below zero.
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>

#include "bench/processusage.h"
#include "bench/ptymodemroot.h"
#include "dialer/modem/mmodem.h"

namespace {

constexpr int16_t kReplyTimeoutMs = 10000;

}  // namespace

int main() {
  zelp::bench::PtyModemRoot root;
  if (!root.Ok()) {
    errno = root.OpenError();
    std::perror("openpty");
    return 1;
  }
  const char* name = root.Device().c_str();

  int result = 0;
  double cpu = 0, elapsedMs = 0;
  {
    zelp::MModem modem(1, 9600);
    modem.SetReplyTimeout(kReplyTimeoutMs);
    if (modem.Open() != 1) {
      std::fprintf(stderr, "COM1 (%s) did not open\n", name);
      return 1;
    }
    const double cpuBefore = zelp::bench::CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    result = modem.WaitForResult();
    elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    cpu = zelp::bench::CpuSeconds() - cpuBefore;
  }

  std::printf("device=%s reply_timeout_ms=%d result=%d elapsed_ms=%.1f\n", name, kReplyTimeoutMs,
              result, elapsedMs);
  std::printf("cpu_s=%.4f late_ms=%.1f\n", cpu, elapsedMs - kReplyTimeoutMs);
  return result == -1 ? 0 : 1;
}
