// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Detached processes: a child that forks the program's process and ends at once, so that the
// program is nobody's child to reap here.
#include "platform/detachedprocess.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace zelp {
namespace {

// The children between fork and exec only call async-signal-safe functions. A pipe carries the
// started program's id, or the errno of the step that failed, back to the caller.
struct Report {
  char kind;  // 'P': the program's process id; 'E': errno of a failed step
  int value;
};

void SendReport(int fd, char kind, int value) {
  Report r{kind, value};
  ssize_t ignored = write(fd, &r, sizeof r);
  (void)ignored;
}

// In the grandchild: default signals, /dev/null for input, nothing of ours left open (a comm
// port, a lock file), then the program.
[[noreturn]] void ExecProgram(const char* path, char* const* argv, const char* cwd, int devNull,
                              int reportFd, int maxFd) {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &dfl, nullptr);
  if (devNull >= 0) dup2(devNull, STDIN_FILENO);
  if (cwd[0]) {
    int ignored = chdir(cwd);
    (void)ignored;
  }
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0)
    for (int fd = 3; fd < maxFd; ++fd) fcntl(fd, F_SETFD, FD_CLOEXEC);
  execve(path, argv, environ);
  SendReport(reportFd, 'E', errno);
  _exit(127);
}

}  // namespace

StartedProcess StartDetachedProcess(const std::string& program,
                                    const std::vector<std::string>& args,
                                    const std::string& workingDirectory) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int maxFd = int(std::min<long>(sysconf(_SC_OPEN_MAX), 65536));

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return {0, errno};
  int devNull = open("/dev/null", O_RDONLY | O_CLOEXEC);
  pid_t first = fork();
  if (first == 0) {
    setsid();  // its own session: it outlives us and never gets our terminal's signals
    pid_t second = fork();
    if (second == 0)
      ExecProgram(program.c_str(), argv.data(), workingDirectory.c_str(), devNull, pipeFds[1],
                  maxFd);
    SendReport(pipeFds[1], second < 0 ? 'E' : 'P', second < 0 ? errno : second);
    _exit(0);
  }
  int forkError = errno;
  close(pipeFds[1]);
  if (devNull >= 0) close(devNull);
  if (first < 0) {
    close(pipeFds[0]);
    return {0, forkError};
  }
  while (waitpid(first, nullptr, 0) < 0 && errno == EINTR) {
  }
  StartedProcess result;
  Report r{};
  ssize_t n;
  while ((n = read(pipeFds[0], &r, sizeof r)) == sizeof r || (n < 0 && errno == EINTR)) {
    if (n < 0) continue;
    if (r.kind == 'P') result.pid = r.value;
    if (r.kind == 'E') result.error = r.value;
  }
  close(pipeFds[0]);
  if (result.error) result.pid = 0;
  if (!result.Ok() && !result.error) result.error = ECHILD;
  return result;
}

}  // namespace zelp
