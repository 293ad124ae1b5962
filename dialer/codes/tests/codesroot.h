// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture for the code tables: a fresh ZELP root (TempRoot) whose program directory is
// C:\ZELP (the running program reports C:\ZELP\ZELPDIAL.EXE), so ZELPPHO.COD lives in the test's
// own tree. Each test starts with the program-wide order by code, as the program starts.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "dialer/codes/acodetable.h"
#include "foundation/directorypaths.h"
#include "platform/directorychanges.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/testing/temproot.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {

class CodesRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    programDir_ = DosToHostPath("C:\\ZELP");
    std::filesystem::create_directories(programDir_);
    OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
    ForgetDirectoryPaths();
    RegisterDialerResources();
    ResetSortOrder();
  }
  void TearDown() override {
    ResetSortOrder();
    std::filesystem::permissions(programDir_, std::filesystem::perms::owner_all);
    ForgetDirectoryPaths();
  }

  static void ResetSortOrder() { ACodeTable("").SetSortByText(false); }

  void WriteCodesFile(const std::string& bytes) {
    std::ofstream(programDir_ / "ZELPPHO.COD", std::ios::binary) << bytes;
    TakeInDirectoryChanges();
  }
  std::string ReadCodesFile() const {
    std::ifstream in(programDir_ / "ZELPPHO.COD", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool CodesFileExists() const { return std::filesystem::exists(programDir_ / "ZELPPHO.COD"); }

  testing::TempRoot root_;
  std::filesystem::path programDir_;
  MString file_{"C:\\ZELP\\ZELPPHO.COD"};
};

}  // namespace zelp
