// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/tests/peer/keptprocess.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "dialer/modem/tests/peer/peerpidfile.h"

namespace zelp::testing {
namespace {

// Between fork and exec only async-signal-safe calls: the test process may have threads.
constexpr int kPollMs = 20;
constexpr int kStopPolls = 100;        // the keeper's SIGTERM grace: 2 s
constexpr int kKeeperStopPolls = 150;  // the starter's wait for the keeper: 3 s
constexpr int kReportPolls = 250;      // the starter's wait for the program's pid: 5 s

// Closes every descriptor from 3 on but the two the keeper uses.
void CloseAllBut(int a, int b) {
  const unsigned low = unsigned(std::min(a, b)), high = unsigned(std::max(a, b));
  if (low > 3) close_range(3, low - 1, 0);
  if (high > low + 1) close_range(low + 1, high - 1, 0);
  close_range(high + 1, ~0U, 0);
}

[[noreturn]] void Run(char* const* arguments, const char* logPath) {
  const int log = open(logPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int none = open("/dev/null", O_RDWR);
  if (log >= 0) dup2(log, 1), dup2(log, 2);
  if (none >= 0) dup2(none, 0);
  execv(arguments[0], arguments);
  _exit(127);
}

bool Reaped(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

void Pause() { poll(nullptr, 0, kPollMs); }

// SIGTERM, then SIGKILL when the child has not ended within the polls given; reaps it.
void EndChild(pid_t pid, int polls) {
  kill(pid, SIGTERM);
  for (int i = 0; i < polls; ++i) {
    if (Reaped(pid)) return;
    Pause();
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// The starter never writes to the lifeline: readable means its write end is closed, by the
// starter's Stop() or by the kernel when the starter ended.
bool LifelineClosed(int lifeline) {
  pollfd watch{lifeline, POLLIN, 0};
  const int ready = poll(&watch, 1, kPollMs);
  return ready > 0 || (ready < 0 && errno != EINTR);
}

[[noreturn]] void Keep(int lifeline, int report, char* const* arguments, const char* logPath) {
  setsid();
  CloseAllBut(lifeline, report);
  const pid_t program = fork();
  if (program == 0) Run(arguments, logPath);
  const bool reported = write(report, &program, sizeof program) == sizeof program;
  close(report);
  if (program < 0) _exit(127);
  if (!reported) {
    EndChild(program, 0);
    _exit(127);
  }
  while (!LifelineClosed(lifeline))
    if (Reaped(program)) _exit(0);
  EndChild(program, kStopPolls);
  _exit(0);
}

pid_t ReadPid(int fd) {
  pid_t pid = -1;
  pollfd ready{fd, POLLIN, 0};
  for (int i = 0; i < kReportPolls; ++i) {
    const int n = poll(&ready, 1, kPollMs);
    if (n > 0) return read(fd, &pid, sizeof pid) == sizeof pid ? pid : -1;
    if (n < 0 && errno != EINTR) return -1;
  }
  return -1;
}

}  // namespace

KeptProcess::KeptProcess(const std::vector<std::string>& arguments, const std::string& logPath) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int lifeline[2], report[2];
  if (arguments.empty() || pipe2(lifeline, O_CLOEXEC) != 0) {
    problem_ = "no program or no pipe";
    return;
  }
  if (pipe2(report, O_CLOEXEC) != 0) {
    close(lifeline[0]), close(lifeline[1]);
    problem_ = "no pipe";
    return;
  }
  keeper_ = fork();
  if (keeper_ == 0) Keep(lifeline[0], report[1], argv.data(), logPath.c_str());
  close(lifeline[0]);
  close(report[1]);
  lifeline_ = lifeline[1];
  if (keeper_ > 0) program_ = ReadPid(report[0]);
  close(report[0]);
  // The keeper waits on its lifeline a poll's time before it first reaps: the pid is still the
  // program's here (a program already ended is a zombie, and has no stamp).
  if (program_ > 0) stamp_ = RunningProcess(program_);
  if (program_ <= 0) {
    problem_ = (keeper_ < 0 ? "fork failed for " : "the keeper could not start ") + arguments[0];
    program_ = -1;
    Stop();
  }
}

KeptProcess::~KeptProcess() { Stop(); }

bool KeptProcess::Ended() {
  if (keeper_ > 0 && Reaped(keeper_)) keeper_ = -1;
  return !stamp_ || testing::Ended(*stamp_);
}

void KeptProcess::Stop() {
  if (lifeline_ >= 0) close(lifeline_);
  lifeline_ = -1;
  // Directly as well: a child forked since may hold the lifeline open.
  if (stamp_) SignalProcess(*stamp_, SIGTERM);
  if (keeper_ <= 0) return;
  for (int i = 0; i < kKeeperStopPolls; ++i) {
    if (Reaped(keeper_)) {
      keeper_ = -1;
      return;
    }
    Pause();
  }
  if (stamp_) SignalProcess(*stamp_, SIGKILL);
  EndChild(keeper_, 0);
  keeper_ = -1;
}

}  // namespace zelp::testing
