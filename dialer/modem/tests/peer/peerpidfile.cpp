// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/tests/peer/peerpidfile.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

namespace zelp::testing {
namespace {

// Applies to each wait separately, so one Stop can take about 4 s: 2 s after SIGTERM and 2 s after
// SIGKILL.
constexpr auto kStopLimit = std::chrono::seconds(2);
constexpr auto kPollStep = std::chrono::milliseconds(20);
// In /proc/PID/stat, after the command name in parentheses: the state, then (19 fields on) the
// start time.
constexpr int kStartTimeAfterState = 19;

std::string FileText(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text = DescriptorText(fd);
  close(fd);
  return text;
}

std::string ProcFile(pid_t pid, const char* name) {
  return FileText("/proc/" + std::to_string(pid) + "/" + name);
}

// The real user of a process, from the Uid line of /proc/PID/status.
std::optional<uid_t> RealUser(pid_t pid) {
  std::istringstream status(ProcFile(pid, "status"));
  std::string line;
  while (std::getline(status, line)) {
    unsigned long uid = 0;
    if (std::sscanf(line.c_str(), "Uid: %lu", &uid) == 1) return static_cast<uid_t>(uid);
  }
  return std::nullopt;
}

std::vector<std::string> Arguments(pid_t pid) {
  const std::string text = ProcFile(pid, "cmdline");
  std::vector<std::string> arguments;
  std::istringstream in(text);
  // The kernel ends each argument with a NUL, so "a\0b\0" gives "a" and "b".
  std::string argument;
  while (std::getline(in, argument, '\0')) arguments.push_back(argument);
  return arguments;
}

// The record's peer is still the modem it names: this user's, started then, running program on
// the recorded configuration.
bool IsOurPeer(const PeerRecord& record, const std::string& program) {
  if (RunningProcess(record.peer.pid) != record.peer) return false;
  if (RealUser(record.peer.pid) != getuid()) return false;
  const std::vector<std::string> arguments = Arguments(record.peer.pid);
  // Compares whole arguments, at any position: a recorded "x.conf.other" does not match a running
  // "x.conf".
  auto has = [&](const std::string& text) {
    return std::find(arguments.begin(), arguments.end(), text) != arguments.end();
  };
  return has(program) && has(record.config);
}

// Polls instead of calling waitpid, because a stray peer need not be a child of this process.
bool WaitForEnd(const ProcessStamp& stamp) {
  const auto limit = std::chrono::steady_clock::now() + kStopLimit;
  while (!Ended(stamp)) {
    if (std::chrono::steady_clock::now() >= limit) return false;
    std::this_thread::sleep_for(kPollStep);
  }
  return true;
}

void Stop(const ProcessStamp& stamp) {
  SignalProcess(stamp, SIGTERM);
  if (WaitForEnd(stamp)) return;
  SignalProcess(stamp, SIGKILL);
  WaitForEnd(stamp);
}

bool IsPrivateDirectory(const std::string& path) {
  // lstat does not follow a symbolic link, so a link put at this path fails the directory test.
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
         (info.st_mode & 077) == 0;
}

}  // namespace

// By read(2), not a stream: libstdc++'s file buffer throws when a read fails, and reading a /proc
// file of a process that ends meanwhile fails with ESRCH.
std::string DescriptorText(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return {};
    if (got == 0) return text;
    text.append(buffer, static_cast<size_t>(got));
  }
}

std::optional<ProcessStamp> RunningProcess(pid_t pid) {
  if (pid <= 0) return std::nullopt;
  const std::string stat = ProcFile(pid, "stat");
  // The command name may itself hold blanks and parentheses, as in "7 (a) b) S 1", so only the
  // last ')' reliably ends it.
  const size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(nameEnd + 1));
  char state = 0;
  fields >> state;
  if (state == 'Z' || state == 'X') return std::nullopt;
  std::string skipped;
  // Skips 18 fields, so that the next read takes the 19th after the state.
  for (int i = 1; i < kStartTimeAfterState; ++i) fields >> skipped;
  ProcessStamp stamp{pid, 0};
  if (!(fields >> stamp.started)) return std::nullopt;
  return stamp;
}

// An empty result compares unequal to every stamp, so a vanished process or a zombie counts as
// ended.
bool Ended(const ProcessStamp& stamp) { return RunningProcess(stamp.pid) != stamp; }

bool SignalProcess(const ProcessStamp& stamp, int signal) {
  if (stamp.pid <= 0) return false;
  // By system call: glibc 2.36's <sys/pidfd.h> declares its wrappers without C linkage.
  const int process = static_cast<int>(syscall(SYS_pidfd_open, stamp.pid, 0));
  if (process < 0) return false;
  // Opened first, checked after: the pidfd names the process that had the pid when it was opened,
  // and that one carries the stamp only if it is the stamped process itself.
  const bool sent = !Ended(stamp) &&
                    syscall(SYS_pidfd_send_signal, process, signal, nullptr, 0) == 0;
  close(process);
  return sent;
}

std::string PeerPidDirectory(std::string& problem) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string path = runtime && runtime[0] == '/'
                               ? std::string(runtime) + "/zelp-test-peers"
                               : "/tmp/zelp-test-peers-" + std::to_string(getuid());
  // The result is ignored because the directory usually exists already; the check that follows
  // decides.
  mkdir(path.c_str(), 0700);
  if (!IsPrivateDirectory(path)) {
    problem = path + " is not a directory of this user's alone (mode 0700); remove it";
    return "";
  }
  return path;
}

std::string WritePeerRecord(const std::string& dir, const PeerRecord& record) {
  const std::string path = dir + "/" + std::to_string(record.peer.pid) + ".pid";
  // The sweep passes over a half-written file, since its extension is ".partial" and not ".pid".
  const std::string partial = path + ".partial";
  {
    std::ofstream out(partial, std::ios::trunc);
    out << "peer " << record.peer.pid << ' ' << record.peer.started << "\nowner "
        << record.owner.pid << ' ' << record.owner.started << "\nconfig " << record.config << '\n';
    if (!out.flush()) return "";
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    std::remove(partial.c_str());
    return "";
  }
  return path;
}

std::optional<PeerRecord> ReadPeerRecord(const std::string& path) {
  std::istringstream in(FileText(path));
  PeerRecord record;
  std::string peer, owner, config;
  in >> peer >> record.peer.pid >> record.peer.started >> owner >> record.owner.pid >>
      record.owner.started >> config >> std::ws;
  // Takes the rest of the line, so a configuration path may contain blanks. With nothing after
  // "config" the stream is already at its end, and this read fails.
  std::getline(in, record.config);
  if (!in || peer != "peer" || owner != "owner" || config != "config" || record.config.empty())
    return std::nullopt;
  return record;
}

int SweepStrayPeers(const std::string& dir, const std::string& program) {
  int ended = 0;
  std::error_code error;
  // With the error argument, a directory that cannot be opened gives an empty loop and a count of
  // 0.
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    const bool regular = entry.symlink_status(error).type() == std::filesystem::file_type::regular;
    if (entry.path().extension() != ".pid" || !regular) continue;
    const std::optional<PeerRecord> record = ReadPeerRecord(entry.path().string());
    // Unreadable records and those of a living owner stay untouched.
    if (!record || !Ended(record->owner)) continue;
    if (IsOurPeer(*record, program)) {
      Stop(record->peer);
      ++ended;
    }
    // Reached also when the peer was not ours: with its owner gone, the record has no further use.
    std::filesystem::remove(entry.path(), error);
  }
  return ended;
}

}  // namespace zelp::testing
