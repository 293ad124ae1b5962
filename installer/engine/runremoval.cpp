// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The removal run.
#include "installer/engine/runremoval.h"

#include <vector>

#include "installer/engine/confinedpath.h"
#include "installer/engine/dosfile.h"
#include "installer/engine/installrecord.h"
#include "installer/engine/programgroup.h"
#include "installer/engine/settingwrite.h"
#include "installer/engine/tellinkhandler.h"
#include "installer/resources/installerstrings.h"
#include "platform/dospath.h"
#include "platform/openfile.h"
#include "platform/profile.h"
#include "platform/stringtable.h"
#include "platform/version/verinstall.h"

namespace zelp::installer {
namespace {

// Deletes product 1's files in two phases, programs and then help, and clears each phase's install
// record after its files. The names come from the script's lists and from ZELP.INI, and each goes
// through RemoveFile, which decides where a deletion may take place. The group is rebuilt last,
// because what it shows depends on the records still standing.
void SetPhase(InstallerContext& ctx, unsigned id) {
  char buffer[256];
  int n = LoadString(id, buffer, sizeof buffer);
  ctx.host.SetStatusText(kStatusPhase, std::string(buffer, size_t(n > 0 ? n : 0)));
  ctx.host.SetStatusText(kStatusFile, "");
}

// The file names of ZELP.INI [Group Files], each value cut at its first comma.
std::vector<std::string> GroupFiles() {
  // With a null key the profile call returns the section's key names, each ended by a NUL. The
  // size passed is one less than the buffer, so the last byte stays zero and the final name is
  // always terminated.
  std::vector<char> keys(16384);
  int n = GetPrivateProfileString("Group Files", nullptr, "", keys.data(), int(keys.size()) - 1,
                                  "ZELP.INI");
  std::vector<std::string> files;
  for (int at = 0; at < n;) {
    std::string key(keys.data() + at);
    // Steps over the name and its NUL: keys "A" and "BC" move at from 0 to 2 to 5.
    at += int(key.size()) + 1;
    if (key.empty()) break;
    char value[kValueSize];
    int len =
        GetPrivateProfileString("Group Files", key.c_str(), "", value, sizeof value, "ZELP.INI");
    std::string file(value, size_t(len > 0 ? len : 0));
    // Without a comma find gives npos and the whole value is kept; "DIAL.EXE,2" becomes
    // "DIAL.EXE".
    file = file.substr(0, file.find(','));
    if (!file.empty()) files.push_back(file);
  }
  return files;
}

}  // namespace

void RemoveFile(InstallerContext& ctx, const std::string& entry) {
  const std::string& dest = ctx.state.destinationDirectory;
  // An entry with a slash or backslash is taken as a path as it stands; a bare name is looked for
  // in the destination.
  std::string path = entry.find_first_of("\\/") != std::string::npos ? entry
                                                                     : JoinDosPath(dest, entry);
  // Only files of the install go: a full path or "..\" leading out of the destination (through
  // Z: even to any file of the machine) is skipped.
  if (!PathStaysInside(path, {dest})) {
    LogPathLeft("delete", path);
    return;
  }
  if (DosFileExists(path)) {
    DeleteDosFile(path);
    ctx.state.filesDeleted = true;
    return;
  }
  char cur[kValueSize] = "", recommended[kValueSize] = "";
  uint16_t curLen = kValueSize, recLen = kValueSize;
  // The file is not in the destination, so VerFindFile is asked where a copy of it lies now.
  VerFindFile(VFFF_ISSHAREDFILE, entry.c_str(), dest.c_str(), dest.c_str(), cur, &curLen,
              recommended, &recLen);
  std::string current = cur;
  // An empty answer means no copy was found. One in the source directory belongs to the set being
  // installed from and is kept.
  if (current.empty() || EqualsNoCaseAscii(current, ctx.state.sourceDirectory)) return;
  // A shared file may have gone to the Windows or system directory; nowhere else.
  if (!PathStaysInside(JoinDosPath(current, entry),
                       {dest, GetWindowsDirectory(), GetSystemDirectory()})) {
    LogPathLeft("delete", JoinDosPath(current, entry));
    return;
  }
  DeleteDosFile(JoinDosPath(current, entry));
  ctx.state.filesDeleted = true;
}

void RunRemoval(InstallerContext& ctx, Owner mainWindow) {
  ctx.host.SetProgressRange(2);
  ctx.host.SetProgressPosition(0);
  SetPhase(ctx, IDS_REMOVING_PROGRAMS);
  for (const std::string& entry : ctx.script.ReadNumberedList("1D")) {
    ctx.host.SetStatusText(kStatusFile, WithoutBang(entry));
    RemoveFile(ctx, entry);
  }
  ClearInstallRecord(ctx, 1, kRecordInstalled);
  for (const std::string& file : GroupFiles()) {
    ctx.host.SetStatusText(kStatusFile, WithoutBang(file));
    RemoveFile(ctx, file);
  }
  WriteInstallerSetting(ctx, "Group Files", nullptr, nullptr, "ZELP.INI");
  ctx.host.SetStatusText(kStatusFile, "");
  ctx.host.SetProgressPosition(0);

  SetPhase(ctx, IDS_REMOVING_HELP);
  for (const std::string& entry : ctx.script.ReadNumberedList("1H")) {
    ctx.host.SetStatusText(kStatusFile, WithoutBang(entry));
    RemoveFile(ctx, entry);
  }
  ClearInstallRecord(ctx, 1, kRecordHelp);
  ctx.host.SetStatusText(kStatusFile, "");
  ctx.host.SetProgressPosition(1);
  RebuildProgramGroup(ctx, mainWindow, GroupMode::Removal);
  // The dialer's menu entry is gone: links no longer name it as their program.
  ForgetTelHandlers(ctx.script.String("PMGroup", "GroupName", "", 50));
}

}  // namespace zelp::installer
