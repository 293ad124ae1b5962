// Test fixture: a fresh ZELP root for each test with the dialer's program directory C:\ZELP
// (the running program reports C:\ZELP\ZELPDIAL.EXE), so that the phone list, the settings and
// the old list all live in the test's own tree and never in the user's.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "foundation/directorypaths.h"
#include "foundation/mstring.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "resources/zelpdial/dialerresources.h"

namespace zelp {

class ProgramDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("dialform-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    setenv("ZELP_ROOT", root_.c_str(), 1);
    ResetDriveTree();
    SetCurrentDosDirectory("C:\\");
    programDir_ = DosToHostPath("C:\\ZELP");
    std::filesystem::create_directories(programDir_);
    OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
    ForgetDirectoryPaths();
    RegisterDialerResources();
  }
  void TearDown() override {
    std::filesystem::remove_all(root_);
    ForgetDirectoryPaths();
  }

  void WriteProgramFile(const std::string& name, const std::string& bytes) {
    std::ofstream(programDir_ / name, std::ios::binary) << bytes;
  }
  std::string ReadProgramFile(const std::string& name) const {
    std::ifstream in(programDir_ / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool ProgramFileExists(const std::string& name) const {
    return std::filesystem::exists(programDir_ / name);
  }

  std::filesystem::path root_;
  std::filesystem::path programDir_;
  MString settingsFile_{"C:\\ZELP\\ZELPDIAL.INI"};
};

}  // namespace zelp
