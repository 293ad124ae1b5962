// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The DEVICE= lines of CONFIG.SYS.
#include "installer/engine/configsysedit.h"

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

struct Driver {
  std::string entry;     // upper case
  std::string fullPath;  // upper case
};

void ShowChanged(InstallerContext& ctx) {
  ShowMessage(ctx, nullptr, IDS_CONFIGSYS_CHANGED, IDS_TITLE, MB_OK);
}

// Copies the old lines, dropping stale lines of the driver; asks to add it when it is missing.
void RewriteFor(InstallerContext& ctx, const Driver& driver) {
  // A second driver's edit must not put the first edit's result in place of the user's file.
  std::string& kept = ctx.state.configBackupKept;
  StartupFileRewrite rewrite(ctx.state.config, kept == ctx.state.config.backup);
  if (!rewrite.Begin()) return;
  std::string line;
  if (!rewrite.ReadLine(line)) {
    // An empty old file: the new one stays empty, the backup stays.
    if (rewrite.Finish()) kept = ctx.state.config.backup;
    return;
  }
  bool present = false, dropped = false, added = false;
  do {
    std::string upper = ToUpperAscii(line);
    if (upper.compare(0, 3, "REM") != 0 && upper.find(driver.entry) != std::string::npos) {
      if (upper.find(driver.fullPath) != std::string::npos) {
        present = true;
        rewrite.WriteLine(line);
      } else {
        dropped = true;
      }
    } else if (!line.empty() && line[0] == '\x1A') {
      continue;
    } else {
      rewrite.WriteLine(line);
    }
  } while (rewrite.ReadLine(line));
  if (!present && ShowMessage(ctx, nullptr, IDS_ADD_DEVICE, IDS_TITLE, MB_YESNO) == IDYES) {
    rewrite.WriteLine("DEVICE=" + driver.fullPath);
    added = true;
  }
  if (!rewrite.Finish()) return;  // the old CONFIG.SYS is back in place
  if (!added && !dropped) rewrite.DeleteBackup();
  else kept = ctx.state.config.backup;
  if (added) ShowChanged(ctx);
}

}  // namespace

void AddDevicesToConfigSys(InstallerContext& ctx, Owner owner) {
  for (const std::string& entry : ctx.script.ReadNumberedList("configsys")) {
    std::string dir = ctx.state.sharedDirectory.empty() ? GetSystemDirectory()
                                                        : ctx.state.sharedDirectory;
    Driver driver{ToUpperAscii(entry), ToUpperAscii(JoinDosPath(dir, entry))};
    if (!FindStartupDrive(ctx, owner, ctx.state.config, IDS_NO_CONFIGSYS)) continue;
    if (!DosFileExists(ctx.state.config.file)) {
      if (CreateTextFile(ctx.state.config.file, "DEVICE=" + driver.fullPath + "\r\n"))
        ShowChanged(ctx);
      continue;
    }
    RewriteFor(ctx, driver);
  }
}

}  // namespace zelp::installer
