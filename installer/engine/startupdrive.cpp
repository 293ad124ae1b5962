// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the start-up drive.
#include "installer/engine/startupdrive.h"

#include <sys/stat.h>

#include "installer/engine/dosfile.h"
#include "installer/engine/showmessage.h"
#include "installer/resources/installerstrings.h"
#include "platform/dospath.h"
#include "platform/messageboxcodes.h"
#include "platform/openfile.h"

namespace zelp::installer {

// Classifies a drive by the host directory its letter maps to, and walks the letters to settle
// which drive's start-up file the pair names.
DriveKind QueryDriveKind(int drive) {
  char letter = char('A' + drive - 1);
  std::string host = DosToHostPath(std::string(1, letter) + ":\\");
  struct stat st;
  if (host.empty() || stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return DriveKind::Missing;
  // The host's own root (Z:) is no DOS start-up drive: its files are never the ones to edit.
  if (IsDriveRemovable(letter) || host == "/") return DriveKind::Removable;
  return DriveKind::Fixed;
}

int FindStartupDrive(InstallerContext& ctx, Owner owner, StartupFilePair& pair,
                     unsigned missingMessage) {
  bool fixedSeen = false;
  for (int drive = 1; drive <= 26; ++drive) {
    DriveKind kind = QueryDriveKind(drive);
    if (kind == DriveKind::Missing) {
      // Gaps before the first fixed drive are normal, such as no A: or B:. With C: fixed but
      // without the file, a missing D: ends the search.
      if (!fixedSeen) continue;
      ShowMessage(ctx, owner, missingMessage, IDS_TITLE, MB_OK);
      return 0;
    }
    if (kind == DriveKind::Removable) continue;
    fixedSeen = true;
    // Only the first character is replaced, so both paths must already begin with a drive letter.
    pair.file[0] = pair.backup[0] = char('A' + drive - 1);
    if (DosFileExists(pair.file)) break;
  }
  // Also reached when Z: has been tried without success, so 1 does not promise that the file
  // exists.
  return 1;
}

}  // namespace zelp::installer
