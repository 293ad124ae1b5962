// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the script's paths inside the install.
#include "installer/engine/confinedpath.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/dospath.h"

namespace zelp::installer {
namespace {

// The host path with "." and ".." taken out and the links of its directories resolved; "" when
// the drive does not exist. The last component is kept as it is: deleting or replacing a link
// inside the install touches the link, never what it points at.
std::string ResolvedHostPath(const std::string& dosPath, bool resolveLast) {
  std::string host = DosToHostPath(dosPath);
  if (host.empty()) return "";
  std::filesystem::path path = std::filesystem::path(host).lexically_normal();
  if (path.has_filename() && !resolveLast) {
    std::error_code error;
    std::filesystem::path parent = std::filesystem::weakly_canonical(path.parent_path(), error);
    return error ? std::string() : (parent / path.filename()).lexically_normal().string();
  }
  std::error_code error;
  std::filesystem::path resolved = std::filesystem::weakly_canonical(path, error);
  return error ? std::string() : resolved.lexically_normal().string();
}

}  // namespace

bool NamesDriveOrRoot(const std::string& entry) {
  return (entry.size() >= 2 && entry[1] == ':') ||
         (!entry.empty() && (entry[0] == '\\' || entry[0] == '/'));
}

bool PathStaysInside(const std::string& dosPath, const std::vector<std::string>& dosDirectories) {
  std::string path = ResolvedHostPath(dosPath, false);
  if (path.empty()) return false;
  for (const std::string& directory : dosDirectories) {
    std::string base = ResolvedHostPath(directory, true);
    if (base.empty()) continue;
    if (base.back() != '/') base += '/';
    if (path.size() > base.size() && path.compare(0, base.size(), base) == 0) return true;
  }
  return false;
}

void LogPathLeft(const char* action, const std::string& dosPath) {
  std::fprintf(stderr, "INSTALL: %s of %s skipped: the path leaves the install's directories\n",
               action, dosPath.c_str());
}

}  // namespace zelp::installer
