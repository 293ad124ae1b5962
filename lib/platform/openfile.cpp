// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/openfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/dospath.h"
#include "platform/hostpath.h"
#include "platform/module.h"

namespace zelp {
namespace {

// Finds files by DOS path, testing each candidate on the host: it must be a regular file, and for
// SearchOpenFile also readable by this process. SearchOpenFile builds its list of places first,
// then returns the first candidate that passes.
bool ReadableDosFile(const std::string& dosPath) {
  return DosFileExists(dosPath) && access(DosToHostPath(dosPath).c_str(), R_OK) == 0;
}

}  // namespace

bool DosFileExists(std::string_view dosPath) {
  std::string host = DosToHostPath(dosPath);
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts as one.
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string SearchOpenFile(std::string_view name) {
  if (name.empty()) return {};
  // The colon counts too: "C:A.INI" is tested as given, never searched for.
  if (name.find_first_of("\\/:") != std::string_view::npos) {
    std::string path(name);
    return ReadableDosFile(path) ? path : std::string();
  }
  std::vector<std::string> places = {GetCurrentDosDirectory(), GetWindowsDirectory(),
                                     GetSystemDirectory(), GetModuleDirectory()};
  for (const std::string& dir : HostPathDirectories()) places.push_back(HostToDosPath(dir));
  for (const std::string& dir : places) {
    // GetModuleDirectory, for one, gives "" when the program's file is unknown.
    if (dir.empty()) continue;
    std::string candidate = JoinDosPath(dir, name);
    if (ReadableDosFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace zelp
