// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping a serial device to ourselves as today's serial tools do: a UUCP lock file
// ("LCK..ttyUSB0" holding the PID as ten ASCII digits and a newline) in the lock directory when
// that directory is writable, a stale lock of a dead process removed; plus naming whoever holds a
// device (ModemManager included) so that a refused open can say so. flock and TIOCEXCL are taken
// by SerialPort on its descriptor.
#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>

namespace zelp {

// The directory for UUCP lock files; "" puts back the default /var/lock (tests set their own).
void SetCommLockDirectory(std::string_view directory);
std::string CommLockDirectory();

// "LCK..ttyUSB0" for /dev/ttyUSB0; below /dev the slashes become '_' ("LCK..pts_3").
std::string LockFileNameFor(std::string_view devicePath);

// "minicom (pid 1234)", or "pid 1234" when the process name cannot be read.
std::string DescribeProcess(pid_t pid);
// Another process that has the device open, by its /proc entries, or "" when none is seen. For a
// pty the process that holds its master (the software modem behind it) does not count.
std::string FindDeviceHolder(std::string_view devicePath);
// The PID of a running ModemManager, 0 when there is none.
pid_t FindModemManager();

class UucpLock {
 public:
  UucpLock() = default;
  UucpLock(const UucpLock&) = delete;
  UucpLock& operator=(const UucpLock&) = delete;
  UucpLock(UucpLock&& other) noexcept : path_(std::move(other.path_)) { other.path_.clear(); }
  ~UucpLock() { Release(); }

  // Takes the device's lock. False, with the problem in words, when a live process holds it.
  // A lock directory we cannot write to is passed over (true, nothing held).
  bool Acquire(std::string_view devicePath, std::string& problem);
  // Removes the lock file if it is still ours.
  void Release();
  bool Held() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace zelp
