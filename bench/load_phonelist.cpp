// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_load_phonelist: a phone list of 10,000 entries (ZELPDIAL.CSV in the program directory of
// a fresh ZELP root), read by ReadPhoneList and loaded by the dial form into its names list, then
// reloaded 10 times: the time of each step, the peak RSS, and how much the resident set grew
// from the first load to the last reload (bounded memory: the list replaces, never adds).  The
// form keeps its names in an MArray, which holds at most 16,383: a longer list shows that many.
// Goal: 100,000 entries read in under 100 ms.
//   bench_load_phonelist [--entries N]
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "bench/countoptions.h"
#include "bench/phonelistapp.h"
#include "bench/processusage.h"
#include "dialer/app/dialform.h"
#include "dialer/app/phonelistfile.h"
#include "foundation/marray.h"
#include "platform/desktop/combobox.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kReloads = 10;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  long entries = 10000;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--entries", &entries}},
                                     "bench_load_phonelist [--entries N]"))
    return 2;
  zelp::bench::PhoneListApp app(argc, argv, entries);
  if (!app.Ok()) return 1;
  const zelp::MString settings(zelp::bench::PhoneListApp::kSettings);

  auto start = Clock::now();
  const size_t read = zelp::ReadPhoneList(zelp::PhoneListPath()).size();
  const double readMs = MsSince(start);

  start = Clock::now();
  zelp::ADialForm form(nullptr, settings);
  form.LoadPhoneList();
  const double loadMs = MsSince(start);
  const int shown = form.Names()->count();
  const long rssAfterLoad = zelp::bench::CurrentRssKb();

  start = Clock::now();
  for (int i = 0; i < kReloads; ++i) form.ReloadList();
  const double reloadMs = MsSince(start) / kReloads;
  const long growth = zelp::bench::CurrentRssKb() - rssAfterLoad;
  const int shownAfter = form.Names()->count();

  const long expectShown = std::min<long>(entries, zelp::MArray::kMaxCount);
  std::printf("entries=%ld read=%zu shown=%d shown_after_reloads=%d\n", entries, read, shown,
              shownAfter);
  std::printf("goal: 100,000 entries read in < 100 ms (%.2f us per entry here)\n",
              readMs * 1000 / double(entries));
  std::printf(
      "read_ms=%.1f read_us_per_entry=%.3f form_load_ms=%.1f reload_ms=%.1f peak_rss_kb=%ld "
      "rss_growth_kb=%ld\n",
      readMs, readMs * 1000 / double(entries), loadMs, reloadMs, zelp::bench::PeakRssKb(), growth);
  return read == size_t(entries) && shown == expectShown && shownAfter == expectShown ? 0 : 1;
}
