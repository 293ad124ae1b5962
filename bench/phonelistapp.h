// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// PhoneListApp: a benchmark's Qt application (offscreen unless a display is given) on a fresh
// ZELP root with the dialer's program directory C:\ZELP, its resources and control classes, and
// a phone list of the entries asked for as ZELPDIAL.CSV ("Caller 00000, Firm 000,(312) 555-0000"
// and on). Check Ok() first; the root is removed at the end.
#pragma once

#include <stdlib.h>

#include <QApplication>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "controls/controlclasses.h"
#include "dialer/app/phonelistfile.h"
#include "foundation/directorypaths.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/testing/temproot.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp::bench {

class PhoneListApp {
 public:
  static constexpr const char* kSettings = "C:\\ZELP\\ZELPDIAL.INI";

  PhoneListApp(int& argc, char** argv, long entries)
      : offscreen_(ChoosePlatform()), app_(argc, argv) {
    SetCurrentDosDirectory("C:\\");
    std::filesystem::create_directories(DosToHostPath("C:\\ZELP"));
    OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
    ForgetDirectoryPaths();
    RegisterDialerResources();
    ok_ = RegisterControlClasses() && WriteList(DosToHostPath(PhoneListPath().GetText()), entries);
  }
  ~PhoneListApp() { OverrideModuleFileName(""); }
  PhoneListApp(const PhoneListApp&) = delete;
  PhoneListApp& operator=(const PhoneListApp&) = delete;

  bool Ok() const { return ok_; }

 private:
  // Before the application exists: offscreen where neither a platform nor a display is named.
  static bool ChoosePlatform() {
    if (std::getenv("QT_QPA_PLATFORM") || std::getenv("DISPLAY")) return false;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return true;
  }

  static bool WriteList(const std::filesystem::path& file, long entries) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    char line[96];
    for (long i = 0; i < entries; ++i) {
      std::snprintf(line, sizeof line, "Caller %05ld, Firm %03ld,(312) 555-%04ld\r\n", i, i % 997,
                    i % 10000);
      out << line;
    }
    return bool(out.flush());
  }

  bool offscreen_;  // set first: the platform is chosen before app_ starts
  testing::TempRoot root_;
  QApplication app_;
  bool ok_ = false;
};

}  // namespace zelp::bench
