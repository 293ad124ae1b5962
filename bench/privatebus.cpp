// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' private session bus: a dbus-daemon of the run's own, stopped with the object.
#include "bench/privatebus.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace zelp::bench {

// The daemon prints its address on a pipe of ours; the run starts once that line has arrived.
PrivateBus::PrivateBus() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(pipeFds[0]);
    if (std::FILE* null = std::fopen("/dev/null", "w"))
      dup2(fileno(null), 2);  // its fd-limit notices
    const std::string printAddress = "--print-address=" + std::to_string(pipeFds[1]);
    execlp("dbus-daemon", "dbus-daemon", "--session", "--nofork", "--nopidfile",
           printAddress.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(pipeFds[1]);
  if (pid_ < 0) {
    close(pipeFds[0]);
    return;
  }
  std::string line;
  char c;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
  close(pipeFds[0]);
  if (line.empty()) std::fprintf(stderr, "dbus-daemon gave no address\n");
  address_ = line;
}

PrivateBus::~PrivateBus() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

}  // namespace zelp::bench
