// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// File operations over the drive tree.
#include "installer/engine/dosfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/dospath.h"
#include "platform/openfile.h"

namespace zelp::installer {

// Deletes, renames and makes writable files given by DOS path, each translated to a host path
// before the POSIX call.
bool DeleteDosFile(std::string_view dosPath) {
  if (!DosFileExists(dosPath)) return false;
  return unlink(DosToHostPath(dosPath).c_str()) == 0;
}

bool RenameDosFile(std::string_view from, std::string_view to) {
  // The target is tested first because POSIX rename would silently replace an existing file.
  if (!DosFileExists(from) || DosFileExists(to)) return false;
  std::string target = DosToHostPath(to);
  return !target.empty() && std::rename(DosToHostPath(from).c_str(), target.c_str()) == 0;
}

bool ClearFileAttributes(std::string_view dosPath) {
  std::string host = DosToHostPath(dosPath);
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0) return false;
  // Keeps the present permission bits and adds owner read and write, so 0444 becomes 0644.
  return chmod(host.c_str(), (st.st_mode & 07777) | S_IRUSR | S_IWUSR) == 0;
}

}  // namespace zelp::installer
