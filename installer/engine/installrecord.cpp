// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the install record.
#include "installer/engine/installrecord.h"

#include "installer/engine/dosfile.h"
#include "installer/engine/settingwrite.h"
#include "platform/openfile.h"
#include "platform/profile.h"

namespace zelp::installer {
namespace {

// Keeps each product's directories in an INI file whose name and section both come from the
// script, looked up afresh on every call through PlaceOf. Reading a full record can also write: a
// directory that fails the main-file test has its key cleared and comes back as "". When the
// script gives no file or section, reads return "" and writes do nothing.
struct RecordPlace {
  std::string file;
  std::string section;
  bool Usable() const { return !file.empty() && !section.empty(); }
};

RecordPlace PlaceOf(const InstallerContext& ctx, int product) {
  return {ctx.script.String("inifile", "1"),
          ctx.script.String("whereinini", std::to_string(product).c_str())};
}

// The recorded directory when it still holds the main file; the stale key deleted otherwise.
std::string CheckedDirectory(InstallerContext& ctx, int product, const char* kind,
                             const char* list) {
  std::string dir = ReadRecordedDirectory(ctx, product, kind);
  if (dir.empty()) return dir;
  // Product 2 gives section "2I" for the program and "2H" for help; key 1 there is the main file.
  std::string section = std::to_string(product) + list;
  std::string mainFile = ctx.script.String(section.c_str(), "1");
  // With no main file named, the directory counts as stale too.
  if (!DosFileExists(JoinDosPath(dir, mainFile)) || mainFile.empty()) {
    ClearInstallRecord(ctx, product, kind);
    return "";
  }
  return dir;
}

}  // namespace

std::string ReadRecordedDirectory(InstallerContext& ctx, int product, const char* kind) {
  RecordPlace place = PlaceOf(ctx, product);
  if (!place.Usable()) return "";
  char buffer[kValueSize];
  int n = GetPrivateProfileString(place.section.c_str(), kind, "", buffer, sizeof buffer,
                                  place.file.c_str());
  return std::string(buffer, size_t(n > 0 ? n : 0));
}

InstallRecord ReadInstallRecord(InstallerContext& ctx, int product) {
  return {CheckedDirectory(ctx, product, kRecordInstalled, "I"),
          CheckedDirectory(ctx, product, kRecordHelp, "H")};
}

void WriteInstallRecord(InstallerContext& ctx, int product, const char* kind) {
  RecordPlace place = PlaceOf(ctx, product);
  // The kind picks only the key; the value is the current destination for both kinds.
  if (place.Usable())
    WriteInstallerSetting(ctx, place.section.c_str(), kind, ctx.state.destinationDirectory.c_str(),
                          place.file.c_str());
}

void ClearInstallRecord(InstallerContext& ctx, int product, const char* kind) {
  RecordPlace place = PlaceOf(ctx, product);
  // A null value removes the key itself.
  if (place.Usable())
    WriteInstallerSetting(ctx, place.section.c_str(), kind, nullptr, place.file.c_str());
}

}  // namespace zelp::installer
