// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A small program for the WinExec tests: it writes one line into the FIFO named by
// $ZELP_PROBE_FIFO (its working directory, its session id, its parent's id, the descriptors
// above 2 it was given, and its arguments, separated by US characters) and ends.
#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

int main(int argc, char** argv) {
  const char* fifo = getenv("ZELP_PROBE_FIFO");
  if (!fifo) return 2;
  char cwd[PATH_MAX];
  std::string line = getcwd(cwd, sizeof cwd) ? cwd : "?";
  line += '\x1f';
  line += std::to_string(getsid(0));
  line += '\x1f';
  line += std::to_string(getppid());
  line += '\x1f';
  std::string inherited;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (dirent* entry = readdir(dir)) {
      int fd = atoi(entry->d_name);
      if (fd > 2 && fd != dirfd(dir)) inherited += std::to_string(fd) + " ";
    }
    closedir(dir);
  }
  line += inherited;
  for (int i = 1; i < argc; ++i) {
    line += '\x1f';
    line += argv[i];
  }
  line += '\n';
  int fd = open(fifo, O_WRONLY);
  if (fd < 0) return 3;
  return write(fd, line.data(), line.size()) == ssize_t(line.size()) ? 0 : 4;
}
