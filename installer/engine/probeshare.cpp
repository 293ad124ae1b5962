// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Probing for file sharing with a byte lock.
#include "installer/engine/probeshare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dospath.h"

namespace zelp::installer {
namespace {

// The temp directory of the Windows directory, made on first use; the Windows directory itself
// when it cannot be.
std::string TempDirectoryHost() {
  std::string windows = DosToHostPath(GetWindowsDirectory());
  std::string temp = windows + "/TEMP";
  struct stat st;
  if (stat(temp.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return temp;
  return mkdir(temp.c_str(), 0700) == 0 ? temp : windows;
}

}  // namespace

int ProbeShare() {
  std::string path = TempDirectoryHost() + "/ZELPXXXXXX";
  int fd = mkstemp(path.data());
  // No file to lock: sharing cannot be shown absent either, so it counts as present (as any
  // failure but "invalid function" does).
  if (fd < 0) return 1;
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 1;
  int result = 1;
  if (fcntl(fd, F_SETLK, &lock) != 0 && (errno == EINVAL || errno == ENOLCK || errno == ENOSYS)) {
    result = 0;
  } else {
    lock.l_type = F_UNLCK;
    fcntl(fd, F_SETLK, &lock);
  }
  close(fd);
  unlink(path.c_str());
  return result;
}

}  // namespace zelp::installer
