// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_load_modem_flood: a modem that floods the port with 1 MiB (or --bytes N) before its
// "OK": half of it noise lines, half raw bytes 0-255 with no line end at all, through a pty on
// COM1 into MModem's result wait (MZelpComm underneath). The figures: time to the OK, throughput,
// peak RSS and the resident set's growth during the flood (the port's queue is bounded, so the
// flood must not show up in memory).
//   bench_load_modem_flood [--bytes N]
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "bench/countoptions.h"
#include "bench/processusage.h"
#include "bench/ptymodemroot.h"
#include "dialer/modem/mmodem.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kGiveUpSeconds = 120;

// Noise lines, then raw bytes, then the result; blocking writes, so the pty paces the flood.
void Flood(int master, size_t bytes) {
  std::string data;
  data.reserve(bytes + 8);
  const char noise[] = "RING RING +++ NOISE ON THE LINE 0123456789 ABCDEFGHIJKLMNOPQRSTUV\r\n";
  while (data.size() < bytes / 2) data.append(noise, sizeof noise - 1);
  for (size_t i = 0; data.size() < bytes; ++i) data.push_back(static_cast<char>(i * 131 % 256));
  data.resize(bytes);
  data += "\r\nOK\r\n";
  size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = write(master, data.data() + sent, std::min<size_t>(4096, data.size() - sent));
    if (n <= 0) return;
    sent += static_cast<size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  long bytes = 1 << 20;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--bytes", &bytes}},
                                     "bench_load_modem_flood [--bytes N]"))
    return 2;
  zelp::bench::PtyModemRoot root;
  if (!root.Ok()) {
    errno = root.OpenError();
    std::perror("openpty");
    return 1;
  }
  zelp::MModem modem(1, 115200);
  if (modem.Open() != 1) {
    std::fprintf(stderr, "COM1 (%s) did not open\n", root.Device().c_str());
    return 1;
  }
  const long rssBefore = zelp::bench::CurrentRssKb();
  const double cpuBefore = zelp::bench::CpuSeconds();
  const auto start = Clock::now();
  std::thread modemEnd(Flood, root.Master(), size_t(bytes));
  int result = -1, waits = 0;
  // Each wait gives up after its time-out budget; the flood goes on, so wait again until the OK.
  while (result != 0 && Clock::now() - start < std::chrono::seconds(kGiveUpSeconds)) {
    result = modem.WaitForResult();
    ++waits;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const double cpu = zelp::bench::CpuSeconds() - cpuBefore;
  const long growth = zelp::bench::CurrentRssKb() - rssBefore;
  if (result != 0) {
    modem.Close();  // the writer is blocked on a full pty: closing the port lets it fail
    root.CloseSlave();
  }
  modemEnd.join();
  modem.Close();
  std::printf("device=%s bytes=%zu result=%d waits=%d cpu_s=%.3f\n", root.Device().c_str(),
              size_t(bytes), result, waits, cpu);
  std::printf("flood_ms=%.1f mib_per_s=%.2f peak_rss_kb=%ld rss_growth_kb=%ld\n", seconds * 1000,
              double(bytes) / (1 << 20) / seconds, zelp::bench::PeakRssKb(), growth);
  return result == 0 ? 0 : 1;
}
