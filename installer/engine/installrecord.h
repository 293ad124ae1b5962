// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The install record: in the INI file the script names ([inifile] 1; a bare name lies in the
// Windows directory), product N's section ([whereinini] N) holds "Installed" (program directory)
// and "Help" (help directory). A record whose directory no longer holds the product's main file
// is stale and deleted when read.
#pragma once

#include <string>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

struct InstallRecord {
  std::string programDirectory;  // "" when not installed
  std::string helpDirectory;
};

inline constexpr const char* kRecordInstalled = "Installed";
inline constexpr const char* kRecordHelp = "Help";

InstallRecord ReadInstallRecord(InstallerContext& ctx, int product);
// The raw key, without the main-file test (the welcome dialog's previous destination).
std::string ReadRecordedDirectory(InstallerContext& ctx, int product, const char* kind);
void WriteInstallRecord(InstallerContext& ctx, int product, const char* kind);
void ClearInstallRecord(InstallerContext& ctx, int product, const char* kind);

}  // namespace zelp::installer
