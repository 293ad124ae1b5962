// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture: a fresh ZELP root for each test with the dialer's program directory C:\ZELP
// (the running program reports C:\ZELP\ZELPDIAL.EXE), so that the phone list, the settings and
// the old list all live in the test's own tree and never in the user's.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "controls/controlclasses.h"
#include "foundation/directorypaths.h"
#include "foundation/mstring.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/profile.h"
#include "platform/testing/temproot.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {

class ProgramDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.emplace();
    SetCurrentDosDirectory("C:\\");
    programDir_ = DosToHostPath("C:\\ZELP");
    std::filesystem::create_directories(programDir_);
    OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
    ForgetDirectoryPaths();
    RegisterDialerResources();
    RegisterControlClasses();  // as start-up does: the Dial dialog's panels
  }
  void TearDown() override {
    OverrideModuleFileName("");
    root_.reset();
    ForgetDirectoryPaths();
  }

  void WriteProgramFile(const std::string& name, const std::string& bytes) {
    std::ofstream(programDir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadProgramFile(const std::string& name) const {
    std::ifstream in(programDir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // A "Port" in the settings, so that start-up does not open Modem Settings for a first run.
  void MarkModemConfigured() const {
    WritePrivateProfileString("Modem Settings", "Port", "1", settingsFile_.GetText());
  }
  bool ProgramFileExists(const std::string& name) const {
    return std::filesystem::exists(programDir_ / name);
  }

  std::optional<testing::TempRoot> root_;
  std::filesystem::path programDir_;
  MString settingsFile_{"C:\\ZELP\\ZELPDIAL.INI"};
};

}  // namespace zelp
