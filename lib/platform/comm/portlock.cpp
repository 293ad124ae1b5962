// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/portlock.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace zelp {

namespace {

// Keeps a serial device from being shared by means of PID lock files, and finds the process in the
// way by searching /proc. Acquire writes its PID to a temporary file and hard-links that to the
// lock name, so the lock appears with its content complete; Release deletes it only while it still
// names this process. The /proc searches do not depend on lock files. The lock directory is one
// setting for the whole process, read at each Acquire, so a change does not move a lock already
// held.
std::string& LockDirectorySetting() {
  static std::string directory;
  return directory;
}

// Reads at most 128 bytes, enough for a PID or a process name. A file that cannot be opened gives
// "", the same as an empty one.
std::string ReadSmallFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string text;
  char buffer[128];
  in.read(buffer, sizeof buffer);
  text.assign(buffer, static_cast<size_t>(in.gcount()));
  return text;
}

// The PID in a lock file, 0 when the file is empty or holds no number.
pid_t LockOwner(const std::string& path) {
  std::string text = ReadSmallFile(path);
  char* end = nullptr;
  // strtol skips the padding in front of the number, so "      1234\n" gives 1234.
  long pid = std::strtol(text.c_str(), &end, 10);
  return (end != text.c_str() && pid > 0) ? static_cast<pid_t>(pid) : 0;
}

// Signal 0 delivers nothing and only tests for the process; EPERM means that it exists but belongs
// to another user. The check for pid > 0 comes first because kill takes 0 and negative numbers as
// process groups.
bool ProcessAlive(pid_t pid) { return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM); }

bool WriteLockFile(const std::string& path) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  char text[16];
  // Ten columns, a newline and the terminating null take 12 of the 16 bytes; PID 1234 is written
  // after six spaces.
  int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
  bool ok = write(fd, text, static_cast<size_t>(length)) == length;
  close(fd);
  if (!ok) unlink(path.c_str());
  return ok;
}

std::string HeldProblem(const std::string& lockPath, pid_t owner) {
  if (owner == getpid()) return "already open in this program (" + lockPath + ")";
  return "locked by " + DescribeProcess(owner) + " (" + lockPath +
         "); end that program or let it finish, then dial again";
}

// The number N of /dev/pts/N, or -1 for a device that is not a pty's terminal end.
int PtyIndex(const struct stat& device) {
  constexpr unsigned kFirstPtsMajor = 136, kLastPtsMajor = 143;
  const unsigned majorNumber = major(device.st_rdev);
  if (majorNumber < kFirstPtsMajor || majorNumber > kLastPtsMajor) return -1;
  // Each major number covers 256 terminals: major 137 with minor 5 is (137 - 136) * 256 + 5, so
  // /dev/pts/261.
  return static_cast<int>((majorNumber - kFirstPtsMajor) * 256 + minor(device.st_rdev));
}

// Whether the process holds the master of pty N: it is the far end of that line (the software
// modem that made it, or a relay), not another program competing for the port.
bool HoldsPtyMaster(const std::string& procDir, int ptyIndex) {
  // The closing newline is part of the search text, so that index 1 does not match a line for
  // index 12.
  const std::string want = "tty-index:\t" + std::to_string(ptyIndex) + "\n";
  DIR* fds = opendir((procDir + "/fd").c_str());
  if (fds == nullptr) return false;
  bool holds = false;
  while (dirent* fd = readdir(fds)) {
    if (fd->d_name[0] == '.') continue;
    const std::string info = ReadSmallFile(procDir + "/fdinfo/" + fd->d_name);
    if (info.find(want) != std::string::npos) {
      holds = true;
      break;
    }
  }
  closedir(fds);
  return holds;
}

}  // namespace

void SetCommLockDirectory(std::string_view directory) {
  LockDirectorySetting() = std::string(directory);
}

std::string CommLockDirectory() {
  return LockDirectorySetting().empty() ? "/var/lock" : LockDirectorySetting();
}

std::string LockFileNameFor(std::string_view devicePath) {
  std::string name(devicePath);
  // /dev/pts/3 keeps everything below /dev and becomes "LCK..pts_3", while a path elsewhere, such
  // as /tmp/modem, keeps only its last part and becomes "LCK..modem".
  if (name.rfind("/dev/", 0) == 0) {
    name.erase(0, 5);
  } else if (size_t slash = name.rfind('/'); slash != std::string::npos) {
    name.erase(0, slash + 1);
  }
  for (char& c : name)
    if (c == '/') c = '_';
  return "LCK.." + name;
}

std::string DescribeProcess(pid_t pid) {
  std::string name = ReadSmallFile("/proc/" + std::to_string(pid) + "/comm");
  while (!name.empty() && (name.back() == '\n' || name.back() == '\0')) name.pop_back();
  std::string id = "pid " + std::to_string(pid);
  return name.empty() ? id : name + " (" + id + ")";
}

// Compares device numbers rather than paths, so a process that opened the device under another
// name is found too.
std::string FindDeviceHolder(std::string_view devicePath) {
  struct stat device {};
  if (stat(std::string(devicePath).c_str(), &device) != 0) return "";
  const int ptyIndex = PtyIndex(device);
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return "";
  std::string holder;
  while (dirent* entry = readdir(proc)) {
    pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    // atoi turns entries such as "self" into 0, which drops what is not a process; our own
    // descriptors do not count as another holder.
    if (pid <= 0 || pid == getpid()) continue;
    std::string fdDir = std::string("/proc/") + entry->d_name + "/fd";
    DIR* fds = opendir(fdDir.c_str());
    if (fds == nullptr) continue;  // another user's process: not ours to look into
    while (dirent* fd = readdir(fds)) {
      struct stat target {};
      if (fd->d_name[0] == '.') continue;
      if (stat((fdDir + "/" + fd->d_name).c_str(), &target) == 0 && S_ISCHR(target.st_mode) &&
          target.st_rdev == device.st_rdev) {
        holder = DescribeProcess(pid);
        break;
      }
    }
    closedir(fds);
    // The far end of a pty is forgotten and the search goes on, as a later process may be a real
    // competitor.
    if (!holder.empty() && ptyIndex >= 0 &&
        HoldsPtyMaster("/proc/" + std::string(entry->d_name), ptyIndex))
      holder.clear();
    if (!holder.empty()) break;
  }
  closedir(proc);
  return holder;
}

pid_t FindModemManager() {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return 0;
  pid_t found = 0;
  while (dirent* entry = readdir(proc)) {
    pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    std::string name = ReadSmallFile(std::string("/proc/") + entry->d_name + "/comm");
    // The kernel ends comm with a newline, so the comparison includes it.
    if (name == "ModemManager\n") {
      found = pid;
      break;
    }
  }
  closedir(proc);
  return found;
}

bool UucpLock::Acquire(std::string_view devicePath, std::string& problem) {
  Release();
  // The return value below depends on this text being empty; words left from an earlier call would
  // turn a pass into a refusal.
  problem.clear();
  std::string directory = CommLockDirectory();
  std::string lockPath = directory + "/" + LockFileNameFor(devicePath);
  // The PID in the name keeps processes apart. A leftover of the same name is removed first,
  // because WriteLockFile refuses an existing file.
  std::string tempPath = directory + "/LTMP." + std::to_string(getpid());
  unlink(tempPath.c_str());
  if (!WriteLockFile(tempPath)) {
    // No lock files here; still honour one that a live process left.
    pid_t owner = LockOwner(lockPath);
    if (ProcessAlive(owner)) return problem = HeldProblem(lockPath, owner), false;
    return true;
  }
  bool taken = false;
  // The second round is for a stale lock: the first finds it and deletes it, the second links
  // again.
  for (int attempt = 0; attempt < 2 && !taken; ++attempt) {
    if (link(tempPath.c_str(), lockPath.c_str()) == 0) {
      taken = true;
    } else if (errno == EEXIST) {
      pid_t owner = LockOwner(lockPath);
      if (ProcessAlive(owner)) {
        problem = HeldProblem(lockPath, owner);
        break;
      }
      unlink(lockPath.c_str());  // stale: its process is gone
    } else {
      break;  // a file system without hard links: go on with flock and TIOCEXCL only
    }
  }
  // The lock name is a second link to the same file, so it keeps its content when the temporary
  // name goes.
  unlink(tempPath.c_str());
  if (taken) path_ = lockPath;
  // True may also mean that no lock file was made; only Held() tells the two apart.
  return taken || problem.empty();
}

void UucpLock::Release() {
  if (path_.empty()) return;
  // The file may have been replaced since, so its PID is read again before it is deleted. Clearing
  // path_ makes a repeated call, such as the destructor's, do nothing.
  if (LockOwner(path_) == getpid()) unlink(path_.c_str());
  path_.clear();
}

}  // namespace zelp
