#include "platform/help/detachedprocess.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace zelp {
namespace {

// Runs in the grandchild, between fork and exec: async-signal-safe calls only.
[[noreturn]] void ExecOrReport(const char* program, char* const argv[], int reportFd) {
  ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);  // nothing of ours leaks into the program
  int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (devNull >= 0) {
    ::dup2(devNull, STDIN_FILENO);  // the duplicate does not inherit close-on-exec
  }
  ::execv(program, argv);
  int error = errno;
  (void)!::write(reportFd, &error, sizeof error);
  ::_exit(127);
}

}  // namespace

bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> strings{program};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);

  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t child = ::fork();
  if (child < 0) {
    ::close(report[0]);
    ::close(report[1]);
    return false;
  }
  if (child == 0) {
    ::close(report[0]);
    ::setsid();
    pid_t grandchild = ::fork();
    if (grandchild == 0) ExecOrReport(program.c_str(), argv.data(), report[1]);
    ::_exit(grandchild < 0 ? 1 : 0);
  }
  ::close(report[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes on a successful exec (close-on-exec); a failed exec writes its errno first.
  int error = 0;
  ssize_t n;
  while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
  }
  ::close(report[0]);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && n == 0;
}

}  // namespace zelp
