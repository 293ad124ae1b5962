// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// One run of the installer: where it reads from and installs to, the flags its steps pass on,
// the script and the host screen. Every engine operation takes the context; nothing of it is
// saved except through the INI and start-up files the operations write.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "installer/engine/installerhost.h"
#include "installer/engine/installscript.h"
#include "platform/asciicase.h"
#include "platform/dospath.h"

namespace zelp::installer {

// The Windows version this platform reports to the installer (major * 256 + minor): 3.10.
constexpr int kWindowsVersion310 = 3 * 256 + 10;

// A DOS start-up file and its backup beside it; the start-up drive search sets both letters.
struct StartupFilePair {
  std::string file;
  std::string backup;
};

struct InstallerState {
  std::string sourceDirectory;       // DOS, ends in a backslash
  std::string destinationDirectory;  // upper case, no spaces, no final "\" unless a drive root
  std::string sharedDirectory;       // where zelp2.dll went in this run, or ""
  bool shareAdded = false;
  bool filesDeleted = false;
  StartupFilePair autoexec{"A:\\autoexec.bat", "A:\\autoexec.zlp"};
  StartupFilePair config{"A:\\config.sys", "A:\\config.zlp"};
  // The backup an earlier edit of this run kept of the user's own CONFIG.SYS, or "": a later
  // edit leaves it as it is, so it never holds the installer's own first edit.
  std::string configBackupKept;
  std::set<std::string> unsavedSettingFiles;  // told this run (upper-case DOS names)
};

struct InstallerContext {
  InstallerContext(InstallerHost& h, std::string sourceDir);

  InstallerHost& host;
  InstallerState state;
  InstallScript script;
  int windowsVersion = kWindowsVersion310;
  // Free bytes on drive 1 (A:) ... 26 (Z:); the file system's statvfs unless a test sets another.
  std::function<int64_t(int drive)> freeBytes;
  // Whether file sharing is there (1) or not (0); ProbeShare unless a test sets another.
  std::function<int()> probeShare;
};

// The entry as the status window shows it: without a leading "!".
std::string WithoutBang(std::string_view entry);

}  // namespace zelp::installer
