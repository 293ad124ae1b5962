// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reads every key of a 100-key and of a 10,000-key INI file through GetPrivateProfileString,
// several passes each, in a fresh ZELP root. A read costs the same whatever the file's size, so
// the two per-key figures of the last line should be within a factor of two of each other.
#include <stdlib.h>
#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dospath.h"
#include "platform/profile.h"

namespace {

double NowUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

std::string KeyName(int i) { return "Key" + std::to_string(i); }

// The file is written as a program's settings would be, with one write for the whole file so
// that setting up the big one does not dominate the run.
std::string MakeFile(const std::string& dosName, int keys) {
  std::string host = zelp::DosToHostPath(dosName);
  std::ofstream out(host, std::ios::binary);
  out << "; benchmark data\r\n[Other]\r\nx=1\r\n\r\n[Bench]\r\n";
  for (int i = 0; i < keys; ++i) out << KeyName(i) << "=value number " << i << "\r\n";
  out << "\r\n[Tail]\r\ny=2\r\n";
  return host;
}

double PerKeyUs(const char* dosName, int keys, int passes) {
  MakeFile(dosName, keys);
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) names.push_back(KeyName(i));
  char buffer[256];
  long checksum = 0;
  zelp::GetPrivateProfileString("Bench", names[0].c_str(), "", buffer, sizeof buffer,
                                dosName);  // parse once
  double start = NowUs();
  for (int pass = 0; pass < passes; ++pass)
    for (const std::string& name : names)
      checksum +=
          zelp::GetPrivateProfileString("Bench", name.c_str(), "", buffer, sizeof buffer, dosName);
  double elapsed = NowUs() - start;
  if (checksum == 0) std::fprintf(stderr, "no key was read\n");
  return elapsed / double(long(keys) * passes);
}

}  // namespace

int main() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelp-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  setenv("ZELP_ROOT", pattern.c_str(), 1);
  zelp::ResetDriveTree();
  double small = PerKeyUs("C:\\SMALL.INI", 100, 200);
  double large = PerKeyUs("C:\\LARGE.INI", 10'000, 4);
  std::filesystem::remove_all(pattern);
  std::printf("goal: an unchanged key read in < 1 us, with no system call\n");
  std::printf("per_key_us_100=%.3f per_key_us_10000=%.3f\n", small, large);
  return 0;
}
