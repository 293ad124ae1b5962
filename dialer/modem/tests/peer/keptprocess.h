// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A program run under a small keeper process that ends it (SIGTERM, then SIGKILL) as soon as
// the process that started it ends, however that ends, SIGKILL included: the keeper watches a
// pipe only the starter holds. PR_SET_PDEATHSIG would not do: a program that changes its user
// ids (iaxmodem as root does) loses it. A child forked later, until it execs, holds the pipe too.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "dialer/modem/tests/peer/peerpidfile.h"

namespace zelp::testing {

class KeptProcess {
 public:
  // Starts arguments[0] (a path) in a session of its own, input from /dev/null, output and
  // errors to logPath. Started() tells whether it runs; Problem() why not.
  KeptProcess(const std::vector<std::string>& arguments, const std::string& logPath);
  ~KeptProcess();  // Stop()
  KeptProcess(const KeptProcess&) = delete;
  KeptProcess& operator=(const KeptProcess&) = delete;

  bool Started() const { return program_ > 0; }
  const std::string& Problem() const { return problem_; }
  pid_t Pid() const { return program_; }  // the program's own process
  // True once the program has ended (its keeper then ends too, and is reaped here).
  bool Ended();
  // Ends the program and its keeper, each wait bounded; nothing is left running or unreaped.
  void Stop();

 private:
  std::string problem_;
  pid_t keeper_ = -1;
  pid_t program_ = -1;
  // The program as it was at its start: its pid alone may name another process once it ended.
  std::optional<ProcessStamp> stamp_;
  int lifeline_ = -1;  // the write end of the keeper's pipe; closing it ends the program
};

}  // namespace zelp::testing
