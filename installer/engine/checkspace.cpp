// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The free-space check before an install.
#include "installer/engine/checkspace.h"

#include "installer/engine/showmessage.h"
#include "installer/resources/installerstrings.h"
#include "platform/asciicase.h"
#include "platform/dospath.h"
#include "platform/messageboxcodes.h"

namespace zelp::installer {

int64_t RequiredBytes(const InstallScript& script) {
  int64_t total = 0;
  for (const char* section : {"exespace", "helpspace", "rqdspace"}) {
    for (const std::string& count : script.ReadNumberedList(section, kByteCountSize))
      total += ParseByteCount(count);
  }
  return total;
}

int DestinationDrive(const std::string& destination) {
  // Only a colon in second place marks a drive: "C:\ZELP" gives 'C' and so 3. Otherwise the NUL
  // fails the letter test and the current directory decides.
  char c = destination.size() >= 2 && destination[1] == ':' ? destination[0] : '\0';
  c = AsciiUpper(c);
  if (c >= 'A' && c <= 'Z') return c - 'A' + 1;
  std::string current = GetCurrentDosDirectory();
  // When the current directory is unknown, drive C (3) is assumed.
  char d = AsciiUpper(current.empty() ? 'C' : current[0]);
  return d - 'A' + 1;
}

int CheckSpace(InstallerContext& ctx, Owner owner) {
  const int64_t required = RequiredBytes(ctx.script);
  const int drive = DestinationDrive(ctx.state.destinationDirectory);
  // Both sides in 64 bits: a disk of more than 2 GB free is not a negative number here.
  int64_t free = ctx.freeBytes(drive);
  // Space that exactly equals the need is enough. The drive is asked again after each Retry, so
  // files the user deletes meanwhile count, while the required sum is worked out just once.
  while (free < required) {
    int answer = ShowMessage(ctx, owner, IDS_NO_SPACE, IDS_TITLE, MB_ICONQUESTION | MB_RETRYCANCEL);
    if (answer != IDRETRY) return 0;
    free = ctx.freeBytes(drive);
  }
  return 1;
}

}  // namespace zelp::installer
