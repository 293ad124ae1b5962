// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_ini_writes: what a settings write costs and how much of it is the lock between
// processes. One process writes a key --writes times (alternating values, so every write
// replaces the file); the lock's share is measured by taking and releasing the same lock on the
// same lock file as often (open, F_SETLKW, close: what every write does around its read, change
// and rename). Then --writers processes write their own keys to one file at once, and the keys
// found afterwards are counted: none may be lost.
//   bench_ini_writes [--writes N] [--writers N]
#include <fcntl.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/countoptions.h"
#include "platform/dospath.h"
#include "platform/profile.h"

namespace {

constexpr const char* kFile = "C:\\SHARED.INI";

double NowUs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) / 1e3;
}

double LockOnlyUs(const std::string& lockPath, long times) {
  double start = NowUs();
  for (long i = 0; i < times; ++i) {
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    struct flock range {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    if (fd < 0 || fcntl(fd, F_SETLKW, &range) != 0) return -1;
    close(fd);
  }
  return (NowUs() - start) / double(times);
}

}  // namespace

int main(int argc, char** argv) {
  long writes = 200;
  long writers = 4;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--writes", &writes}, {"--writers", &writers}},
                                     "bench_ini_writes [--writes N] [--writers N]"))
    return 2;
  std::string pattern = (std::filesystem::temp_directory_path() / "zelp-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  setenv("ZELP_ROOT", pattern.c_str(), 1);
  zelp::ResetDriveTree();

  double start = NowUs();
  for (long i = 0; i < writes; ++i)
    if (!zelp::WritePrivateProfileString("Bench", "Key", i % 2 ? "one" : "two", kFile)) return 1;
  const double writeUs = (NowUs() - start) / double(writes);
  const double lockUs = LockOnlyUs(zelp::DosToHostPath("C:\\.shared.ini.lock"), writes);

  start = NowUs();
  std::vector<pid_t> children;
  for (long w = 0; w < writers; ++w) {
    pid_t child = fork();
    if (child == 0) {
      bool ok = true;
      for (long k = 0; k < writes / 2; ++k)
        ok = zelp::WritePrivateProfileString(
                 "Shared", ("w" + std::to_string(w) + "k" + std::to_string(k)).c_str(), "1",
                 kFile) &&
             ok;
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  bool childrenOk = true;
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    childrenOk = childrenOk && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  const double concurrentMs = (NowUs() - start) / 1000;
  long kept = 0;
  for (long w = 0; w < writers; ++w)
    for (long k = 0; k < writes / 2; ++k)
      kept += zelp::GetPrivateProfileInt(
          "Shared", ("w" + std::to_string(w) + "k" + std::to_string(k)).c_str(), 0, kFile);
  std::filesystem::remove_all(pattern);
  std::printf("goal: %ld writers lose none of their %ld keys; the lock's cost per write\n", writers,
              writers * (writes / 2));
  std::printf(
      "write_us=%.1f lock_us=%.2f lock_share=%.4f writers=%ld keys_written=%ld keys_kept=%ld "
      "concurrent_ms=%.1f\n",
      writeUs, lockUs, lockUs / writeUs, writers, writers * (writes / 2), kept, concurrentMs);
  return childrenOk && kept == writers * (writes / 2) ? 0 : 1;
}
