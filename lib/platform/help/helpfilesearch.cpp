// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helpfilesearch.h"

#include <dirent.h>
#include <sys/stat.h>

#include "platform/asciicase.h"

namespace zelp {
namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The file of that name in dir, the exact name first, else the first whose name differs only
// in case; "" when none.
std::string FileInDirectory(const std::string& dir, const std::string& name) {
  if (IsFile(dir + "/" + name)) return dir + "/" + name;
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return "";
  std::string found;
  while (const dirent* entry = ::readdir(listing)) {
    if (EqualsNoCaseAscii(entry->d_name, name) && IsFile(dir + "/" + entry->d_name)) {
      found = dir + "/" + entry->d_name;
      break;
    }
  }
  ::closedir(listing);
  return found;
}

}  // namespace

std::string FindHelpFile(const std::string& given, const std::string& viewerDirectory) {
  if (given.empty() || given.find('/') != std::string::npos || IsFile(given)) return given;
  if (viewerDirectory.empty()) return given;
  std::string beside = FileInDirectory(viewerDirectory, given);
  return beside.empty() ? given : beside;
}

}  // namespace zelp
