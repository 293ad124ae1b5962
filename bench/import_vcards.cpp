// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_import_vcards: how long an import of 10,000 vCards takes, from the file's bytes to the
// plan the preview shows (read, character set, every card through the vCard parser, numbers
// compared with a phone list of 10,000 entries as numbers of country 1). The median of the runs
// is reported. The goal is under 1 s.
//   bench_import_vcards [--cards N] [--runs N]      prints import_ms=..., added=... and cards=...
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/countoptions.h"
#include "dialer/app/contactfile.h"
#include "dialer/app/contactimport.h"
#include "dialer/app/numbercomparison.h"
#include "dialer/app/vcardcontacts.h"

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

int main(int argc, char** argv) {
  long cards = 10000;
  long runs = 3;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--cards", &cards}, {"--runs", &runs}},
                                     "bench_import_vcards [--cards N] [--runs N]"))
    return 2;
  std::string file;
  std::vector<zelp::PhoneListEntry> existing;
  char line[320];
  for (long i = 0; i < cards; ++i) {
    std::snprintf(line, sizeof line,
                  "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Caller %05ld\r\nN:%05ld;Caller;;;\r\n"
                  "TEL;TYPE=CELL:+1 312 555 %04ld\r\nTEL;TYPE=WORK:(773) 555-%04ld\r\n"
                  "EMAIL:c%ld@example.org\r\nEND:VCARD\r\n",
                  i, i, i % 10000, (i * 7) % 10000, i);
    file += line;
    std::snprintf(line, sizeof line, "(312) 555-%04ld", (i * 3) % 10000);
    existing.push_back({zelp::MString("Known"), zelp::MString(line)});
  }
  const zelp::NumberComparison comparison("1");
  std::vector<double> times;
  size_t added = 0;
  for (long run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    const std::string text = zelp::ContactTextToUtf8(file);
    const std::vector<zelp::Contact> contacts = zelp::ContactsFromVCards(text);
    const zelp::ImportPlan plan = zelp::PlanImport(contacts, existing, comparison);
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    added = plan.added.size();
  }
  std::sort(times.begin(), times.end());
  std::printf("cards=%ld\nadded=%zu\nimport_ms=%.1f\n", cards, added, times[times.size() / 2]);
  return 0;
}
