// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Creating the destination directory level by level.
#include "installer/engine/directorypath.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "installer/engine/showmessage.h"
#include "installer/resources/installerstrings.h"
#include "platform/dospath.h"
#include "platform/messageboxcodes.h"

namespace zelp::installer {
namespace {

constexpr size_t kMaxScanned = 128;

// Makes the prefix current, creating it when that fails.
bool EnterOrCreate(const std::string& prefix) {
  // Trying to enter first means an existing level needs no mkdir. The process's current directory
  // moves along with each level and is not put back.
  if (SetCurrentDosDirectory(prefix)) return true;
  std::string host = DosToHostPath(prefix);
  if (host.empty()) return false;
  // EEXIST is let through, and the second attempt to enter then decides whether the existing name
  // is usable.
  if (mkdir(host.c_str(), 0777) != 0 && errno != EEXIST) return false;
  return SetCurrentDosDirectory(prefix);
}

bool SelectDrive(char letter) {
  std::string drive(1, letter);
  if (!SetCurrentDosDirectory(drive + ":")) return false;
  // Reading the directory back confirms that the drive really changed. The comparison is exact, so
  // the letter must come in upper case, as CreateDirectoryPath passes it.
  std::string current = GetCurrentDosDirectory();
  return !current.empty() && current[0] == letter;
}

}  // namespace

int CreateDirectoryPath(InstallerContext& ctx, Owner owner, std::string_view path) {
  auto cannotCreate = [&] {
    ShowMessage(ctx, owner, IDS_CANNOT_CREATE_DIRECTORY, IDS_TITLE, MB_OK);
    return 0;
  };
  // The prefix grows by one character at a time. For "c:\zelp\help" the colon selects drive C, the
  // separators enter "C:\" and "C:\zelp", and the check after the loop enters "C:\zelp\help".
  std::string prefix;
  const size_t n = path.size() < kMaxScanned ? path.size() : kMaxScanned;
  for (size_t i = 0; i < n; ++i) {
    char c = path[i];
    if (c == '\\' || c == '/') {
      // A separator right after the drive is the root itself; elsewhere the level ends before it.
      std::string level = (!prefix.empty() && prefix.back() == ':') ? prefix + c : prefix;
      // The level is empty when the path starts with a separator, so "\ZELP" is refused.
      if (level.empty() || !EnterOrCreate(level)) return cannotCreate();
      prefix += c;
    } else if (c == ':') {
      prefix = ToUpperAscii(prefix + c);
      // Exactly one letter may stand before the colon, so "AB:" or a second colon later in the
      // path is an invalid drive.
      if (prefix.size() != 2 || prefix[0] < 'A' || prefix[0] > 'Z' || !SelectDrive(prefix[0])) {
        ShowMessage(ctx, owner, IDS_INVALID_DRIVE, IDS_TITLE, MB_OK);
        return 0;
      }
    } else {
      prefix += c;
    }
  }
  // The last level has no separator after it to trigger its creation in the loop. A path ending in
  // a separator or a colon was dealt with there.
  if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/' && prefix.back() != ':' &&
      !EnterOrCreate(prefix))
    return cannotCreate();
  return 1;
}

}  // namespace zelp::installer
