// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_phone_list: how long the dial form takes to load a phone list of 10,000 entries
// (ZELPDIAL.CSV in the program directory of a fresh ZELP root) into its names list, on the
// offscreen platform unless a display is given. Each run loads into a new form; the median of
// the runs is reported. The goal is under 50 ms.
//   bench_phone_list [--entries N] [--runs N]      prints load_ms=... and entries=...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/countoptions.h"
#include "bench/phonelistapp.h"
#include "dialer/app/dialform.h"
#include "platform/desktop/combobox.h"

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

int main(int argc, char** argv) {
  long entries = 10000;
  long runs = 5;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--entries", &entries}, {"--runs", &runs}},
                                     "bench_phone_list [--entries N] [--runs N]"))
    return 2;
  zelp::bench::PhoneListApp app(argc, argv, entries);
  if (!app.Ok()) return 1;
  const zelp::MString settings(zelp::bench::PhoneListApp::kSettings);

  // Each run a new form, as the main window makes one; its own posted load never runs.
  std::vector<double> times;
  int shown = 0;
  for (long run = 0; run < runs; ++run) {
    zelp::ADialForm form(nullptr, settings);
    auto start = Clock::now();
    form.LoadPhoneList();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    shown = form.Names()->count();
  }
  if (shown != std::min(entries, 16383L)) {
    std::fprintf(stderr, "bench_phone_list: the form shows %d of %ld entries\n", shown, entries);
    return 1;
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::printf("entries=%d\nload_ms=%.1f\n", shown, median);
  return 0;
}
