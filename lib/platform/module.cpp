// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// GetModuleFileName over /proc/self/exe; a test may name another program file instead.
#include "platform/module.h"

#include <limits.h>
#include <unistd.h>

#include <mutex>

#include "platform/dospath.h"

namespace zelp {
namespace {

std::mutex gMutex;
std::string gOverride;  // "" = the real executable

std::string HostExecutable() {
  char path[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, size_t(n)) : std::string();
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
