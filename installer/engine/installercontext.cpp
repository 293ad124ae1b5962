// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's run context and its small text rules.
#include "installer/engine/installercontext.h"

#include <sys/statvfs.h>

#include <limits>

#include "installer/engine/probeshare.h"
#include "platform/dospath.h"

namespace zelp::installer {
namespace {

// Sets up a run's context, with free space taken from the host file system: drive 3 becomes "C:\",
// then a host path for statvfs, and any failure counts as 0 bytes free.
int64_t StatvfsFreeBytes(int drive) {
  if (drive < 1 || drive > 26) return 0;
  std::string root = std::string(1, char('A' + drive - 1)) + ":\\";
  std::string host = DosToHostPath(root);
  struct statvfs fs;
  if (host.empty() || statvfs(host.c_str(), &fs) != 0) return 0;
  return int64_t(fs.f_bavail) * int64_t(fs.f_frsize);
}

}  // namespace

InstallerContext::InstallerContext(InstallerHost& h, std::string sourceDir)
    : host(h),
      script(sourceDir + "install.ini"),
      freeBytes(StatvfsFreeBytes),
      probeShare(ProbeShare) {
  // Moved only here, since the script path above is built from the same string.
  state.sourceDirectory = std::move(sourceDir);
}

std::string WithoutBang(std::string_view entry) {
  // Just one mark goes: "!!a" gives "!a".
  return std::string(!entry.empty() && entry[0] == '!' ? entry.substr(1) : entry);
}

}  // namespace zelp::installer
