// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The SHARE line of AUTOEXEC.BAT.
#include "installer/engine/autoexecedit.h"

#include "installer/engine/dosfile.h"
#include "installer/engine/showmessage.h"
#include "installer/engine/startupdrive.h"
#include "installer/engine/startupfilerewrite.h"
#include "installer/resources/installerstrings.h"
#include "platform/dospath.h"
#include "platform/messageboxcodes.h"
#include "platform/openfile.h"

namespace zelp::installer {
namespace {

// SHARE.EXE where DOS would find it (the Windows, system and DOS directories), else the bare name.
std::string ShareCommand() {
  // The directories are tried in this order and the first that holds SHARE.EXE wins, so a copy in
  // the Windows directory hides one in C:\DOS.
  for (const std::string& dir :
       {GetWindowsDirectory(), GetSystemDirectory(), std::string("C:\\DOS")}) {
    std::string path = JoinDosPath(dir, "SHARE.EXE");
    if (DosFileExists(path)) return ToUpperAscii(path);
  }
  return "SHARE.EXE";
}

// Returns 1 only when the new file was created or the rewrite finished. With no old file there is
// nothing to copy, so the line alone becomes the file.
int WriteShareLine(InstallerContext& ctx, const std::string& line) {
  StartupFilePair& pair = ctx.state.autoexec;
  if (!DosFileExists(pair.file)) return CreateTextFile(pair.file, line + "\r\n") ? 1 : 0;
  StartupFileRewrite rewrite(pair);
  if (!rewrite.Begin()) return 0;
  // Written before the first old line is copied, which is what puts it at the top.
  rewrite.WriteLine(line);
  std::string old;
  while (rewrite.ReadLine(old)) {
    // A line that begins with 0x1A, the DOS end-of-file mark, is left out, but the lines after it
    // are still copied.
    if (!old.empty() && old[0] == '\x1A') continue;
    rewrite.WriteLine(old);
  }
  return rewrite.Finish() ? 1 : 0;
}

}  // namespace

int AddShareToAutoexec(InstallerContext& ctx, Owner owner) {
  std::string wanted = ToUpperAscii(ctx.script.String("share", "install", "N", 2));
  if (wanted != "Y") return 0;
  // Only a result of 1 skips the offer; any other value leads to the question.
  if (ctx.probeShare() == 1) return 0;
  if (ShowMessage(ctx, nullptr, IDS_ADD_SHARE, IDS_TITLE, MB_YESNO) != IDYES) return 0;
  // Must come before WriteShareLine, which takes its file from the same ctx.state.autoexec pair.
  if (!FindStartupDrive(ctx, owner, ctx.state.autoexec, IDS_NO_AUTOEXEC)) return 0;
  int result = WriteShareLine(ctx, ShareCommand());
  if (result == 1) ShowMessage(ctx, nullptr, IDS_SHARE_ADDED, IDS_TITLE, MB_OK);
  return result;
}

}  // namespace zelp::installer
