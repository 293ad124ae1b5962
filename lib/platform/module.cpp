// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// GetModuleFileName over /proc/self/exe; a test may name another program file instead.
#include "platform/module.h"

#include <limits.h>
#include <unistd.h>

#include <mutex>
#include <string_view>

#include "platform/dospath.h"

namespace zelp {
namespace {

std::mutex gMutex;
std::string gOverride;  // "" = the real executable

std::string HostExecutable() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string host(path, size_t(n));
  // A program file removed or replaced (by a package upgrade) while it runs is named with this
  // mark: the program keeps its own name, and finds a new copy's files where it was.
  constexpr std::string_view kDeleted = " (deleted)";
  if (host.ends_with(kDeleted) && access(host.c_str(), F_OK) != 0)
    host.resize(host.size() - kDeleted.size());
  return host;
}

}  // namespace

std::string GetModuleFileName() {
  {
    std::lock_guard lock(gMutex);
    if (!gOverride.empty()) return gOverride;
  }
  std::string host = HostExecutable();
  return host.empty() ? std::string() : HostToDosPath(host);
}

std::string GetModuleDirectory() {
  std::string program = GetModuleFileName();
  size_t cut = program.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : program.substr(0, cut);
}

// An empty path puts the real executable back.
void OverrideModuleFileName(std::string_view dosPath) {
  std::lock_guard lock(gMutex);
  gOverride = dosPath;
}

}  // namespace zelp
