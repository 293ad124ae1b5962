// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A settings file of a fresh ZELP root: the test's own $ZELP_ROOT (a temporary directory removed
// afterwards), so no test reaches the user's home. The file is C:\ZELP\TEST.INI.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/directorypaths.h"
#include "foundation/mstring.h"
#include "platform/directorychanges.h"
#include "platform/dospath.h"
#include "platform/metrics.h"
#include "platform/testing/temproot.h"

namespace zelp::testing {

class TempSettingsFile {
 public:
  TempSettingsFile() {
    ForgetDirectoryPaths();
    std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
  }
  ~TempSettingsFile() {
    ForgetDirectoryPaths();
    SetSystemMetricsProvider(nullptr);
  }

  const MString& path() const { return path_; }
  std::string HostPath() const { return DosToHostPath(path_.GetText()); }

  // Replaces the whole file (through a new file, as the profile functions write).
  void Write(const std::string& text) const {
    const std::string host = HostPath();
    std::ofstream(host + ".new", std::ios::binary) << text;
    std::filesystem::rename(host + ".new", host);
    TakeInDirectoryChanges();
  }
  std::string Read() const {
    std::ifstream in(HostPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  TempRoot root_;
  MString path_{"C:\\ZELP\\TEST.INI"};
};

}  // namespace zelp::testing
