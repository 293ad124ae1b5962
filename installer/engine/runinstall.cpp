// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The install run.
#include "installer/engine/runinstall.h"

#include <vector>

#include "installer/engine/autoexecedit.h"
#include "installer/engine/configsysedit.h"
#include "installer/engine/dosfile.h"
#include "installer/engine/installfile.h"
#include "installer/engine/installrecord.h"
#include "installer/engine/loadautostart.h"
#include "installer/engine/loadline.h"
#include "installer/engine/programgroup.h"
#include "installer/engine/settingwrite.h"
#include "installer/engine/showmessage.h"
#include "installer/engine/tellinkhandler.h"
#include "installer/resources/installerstrings.h"
#include "platform/dospath.h"
#include "platform/messageboxcodes.h"
#include "platform/openfile.h"
#include "platform/profile.h"
#include "platform/stringtable.h"

namespace zelp::installer {
namespace {

// Counts finished entries for the host's progress bar. RunInstall makes one object and passes it
// to each copying step, so the count runs on across them. It keeps a reference to the host, which
// must outlive it.
class Progress {
 public:
  Progress(InstallerHost& host, int total) : host_(host) {
    host_.SetProgressRange(total);
    host_.SetProgressPosition(0);
  }
  void Advance() { host_.SetProgressPosition(++done_); }

 private:
  InstallerHost& host_;
  int done_ = 0;
};

void SetPhase(InstallerContext& ctx, unsigned id) {
  char buffer[256];
  // A string that cannot be loaded gives an empty phase text. The file text is emptied as well, so
  // the last name of the previous phase does not stand under the new one.
  int n = LoadString(id, buffer, sizeof buffer);
  ctx.host.SetStatusText(kStatusPhase, std::string(buffer, size_t(n > 0 ? n : 0)));
  ctx.host.SetStatusText(kStatusFile, "");
}

void ClearStatus(InstallerContext& ctx) {
  ctx.host.SetStatusText(kStatusPhase, "");
  ctx.host.SetStatusText(kStatusFile, "");
}

std::string TaskManagerPath(const InstallerContext& ctx) {
  const std::string& dest = ctx.state.destinationDirectory;
  return dest + (!dest.empty() && dest.back() == '\\' ? "" : "\\") + "zelptask.exe";
}

// Unlike the program files, these are all needed: the first one that InstallFile does not install
// ends the loop, and RunInstall then returns 0.
bool InstallRequired(InstallerContext& ctx, Owner owner, Progress& progress) {
  SetPhase(ctx, IDS_COPYING_FILES);
  // A nonzero [network] shared turns sharing off here: every required file is then installed with
  // the shared flag false. Otherwise zelptask.txt is the one exception.
  const bool privateCopies = ctx.script.Int("network", "shared") != 0;
  for (std::string entry : ctx.script.ReadNumberedList("required")) {
    ctx.host.SetStatusText(kStatusFile, WithoutBang(entry));
    // The searches for fixed names are case-sensitive, so the entry is lowered first; the status
    // line above shows the script's own spelling.
    entry = ToLowerAscii(entry);
    bool shared = !privateCopies && entry.find("zelptask.txt") == std::string::npos;
    if (!InstallFile(ctx, owner, ctx.state.sourceDirectory, entry, ctx.state.destinationDirectory,
                     shared))
      return false;
    progress.Advance();
  }
  return true;
}

// The old Task Manager stays reachable as mstask.exe when ours replaces it (Windows 3.0).
void KeepOldTaskManager() {
  std::string windows = GetWindowsDirectory();
  // On a repeated install taskman.exe may already be ours. Renaming only while mstask.exe is
  // absent keeps the copy saved the first time.
  if (!DosFileExists(JoinDosPath(windows, "mstask.exe")))
    RenameDosFile(JoinDosPath(windows, "taskman.exe"), JoinDosPath(windows, "mstask.exe"));
}

// A program that cannot be installed is passed over and the loop goes on. It does not advance the
// bar, which may therefore end short of its range.
void InstallPrograms(InstallerContext& ctx, Owner owner, Progress& progress) {
  SetPhase(ctx, IDS_COPYING_PROGRAMS);
  bool recorded = false;
  for (std::string entry : ctx.script.ReadNumberedList("1I")) {
    ctx.host.SetStatusText(kStatusFile, WithoutBang(entry));
    std::string target = ctx.state.destinationDirectory;
    entry = ToLowerAscii(entry);
    if (entry.find("zelptask.exe") != std::string::npos) {
      WriteInstallerSetting(ctx, "ZELP Task Manager", "taskman", TaskManagerPath(ctx).c_str(),
                            "ZELP.INI");
    } else if (entry.find("taskman.exe") != std::string::npos) {
      // From Windows 3.10 on, taskman.exe is not copied at all: SYSTEM.INI is pointed at
      // zelptask.exe in the destination. The entry still counts as done, since RunInstall included
      // it in the total.
      if (ctx.windowsVersion >= kWindowsVersion310) {
        WriteInstallerSetting(ctx, "boot", "taskman.exe", TaskManagerPath(ctx).c_str(),
                              "SYSTEM.INI");
        WriteInstallerSetting(ctx, "ZELP Task Manager", "taskman", TaskManagerPath(ctx).c_str(),
                              "ZELP.INI");
        progress.Advance();
        continue;
      }
      // Before 3.10 the file goes into the Windows directory itself, so the old one must be
      // renamed before InstallFile runs.
      target = GetWindowsDirectory();
      KeepOldTaskManager();
    }
    if (!InstallFile(ctx, owner, ctx.state.sourceDirectory, entry, target, false)) continue;
    progress.Advance();
    // The record is written once, after the first file that is really installed; if none is, no
    // record is made.
    if (!recorded) WriteInstallRecord(ctx, 1, kRecordInstalled);
    recorded = true;
  }
  ClearStatus(ctx);
}

// A failed help file leaves the choice to the user. Yes goes on with the next entry; any other
// answer returns false, and RunInstall stops before the group is built.
bool InstallHelp(InstallerContext& ctx, Owner owner, Progress& progress) {
  SetPhase(ctx, IDS_COPYING_HELP);
  bool recorded = false;
  for (std::string entry : ctx.script.ReadNumberedList("1H")) {
    ctx.host.SetStatusText(kStatusFile, WithoutBang(entry));
    int done = InstallFile(ctx, owner, ctx.state.sourceDirectory, entry,
                           ctx.state.destinationDirectory, false);
    // Advances for failed files too, unlike InstallPrograms.
    progress.Advance();
    if (done) {
      if (!recorded) WriteInstallRecord(ctx, 1, kRecordHelp);
      recorded = true;
    } else if (ShowMessage(ctx, owner, IDS_CONTINUE, IDS_TITLE, MB_ICONQUESTION | MB_YESNO) !=
               IDYES) {
      return false;
    }
  }
  ClearStatus(ctx);
  return true;
}

}  // namespace

int RunInstall(InstallerContext& ctx, Owner owner) {
  // The range is the number of entries in the three lists: 4 required, 3 programs and 2 help files
  // give 9. A list added to the run has to be added here as well.
  int total =
      int(ctx.script.ReadNumberedList("required").size() +
          ctx.script.ReadNumberedList("1I").size() + ctx.script.ReadNumberedList("1H").size());
  Progress progress(ctx.host, total);
  if (!InstallRequired(ctx, owner, progress)) return 0;
  // Only a result of 1 sets the flag; any other leaves it as it was, and the run goes on either
  // way.
  if (AddShareToAutoexec(ctx, owner) == 1) ctx.state.shareAdded = true;
  AddDevicesToConfigSys(ctx, owner);
  AddToLoadLine(ctx, owner);
  InstallPrograms(ctx, owner, progress);
  // The login start names only programs that are there: it follows the load= line once the
  // files are copied, on a first install (the line was written before the copy) and on every
  // reinstall (the line was already there, so nothing above wrote the entry).
  SyncLoadAutostart();
  // A stop here undoes nothing: the start-up file edits, the load= line and the program files
  // stay.
  if (!InstallHelp(ctx, owner, progress)) return 0;
  RebuildProgramGroup(ctx, owner, GroupMode::Install);
  OfferTelLinkHandler(ctx, owner);
  return 1;
}

}  // namespace zelp::installer
