// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a benchmark reports of its own process: CPU seconds (user and system), wake-ups, peak and
// current resident memory. CPU, wake-ups and peak come from getrusage, so they count every thread
// of the process.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

namespace zelp::bench {

inline double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

inline double CpuSeconds(const rusage& usage) {
  return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

inline double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return CpuSeconds(usage);
}

// How many times a thread of this process went to sleep and was woken since it started (the
// voluntary context switches): a timer that fires, a descriptor that became ready, a lock.
inline long WakeUps() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw;
}

// Peak resident set of this process so far, in KiB.
inline long PeakRssKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Resident set now, in KiB (from /proc/self/statm); 0 when it cannot be read.
inline long CurrentRssKb() {
  long pages = 0, resident = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (!statm) return 0;
  if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(statm);
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace zelp::bench
