// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/directorypaths.h"

#include <gtest/gtest.h>

#include "platform/module.h"
#include "temp_settings_file.h"

namespace zelp {
namespace {

// Checks how the program and system directories are derived and that the program directory is kept
// after the first request. The overridden module name and the computed paths both outlive a test,
// so TearDown resets them; otherwise the next test would be answered from this one's paths.
class DirectoryPathsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    OverrideModuleFileName("");
    ForgetDirectoryPaths();
  }
  testing::TempSettingsFile root;
};

TEST_F(DirectoryPathsTest, ProgramDirectoryEndsAfterTheLastSeparator) {
  const struct {
    const char* program;
    const char* directory;
  } cases[] = {{"C:\\ZELP\\ZELPDIAL.EXE", "C:\\ZELP\\"},
               {"C:/ZELP/ZELPDIAL.EXE", "C:/ZELP\\"},
               {"C:\\ZELP/BIN\\ZELPDIAL.EXE", "C:\\ZELP/BIN\\"},
               {"ZELPDIAL.EXE", ""}};
  for (const auto& c : cases) {
    // Without this the first case's directory would be returned for every later program name.
    ForgetDirectoryPaths();
    OverrideModuleFileName(c.program);
    EXPECT_EQ(GetProgramDirectory(), c.directory) << c.program;
  }
}

TEST_F(DirectoryPathsTest, ProgramDirectoryIsComputedOnce) {
  OverrideModuleFileName("C:\\ONE\\ZELPDIAL.EXE");
  const MString& first = GetProgramDirectory();
  OverrideModuleFileName("C:\\TWO\\ZELPDIAL.EXE");
  EXPECT_EQ(GetProgramDirectory(), "C:\\ONE\\");
  // Equal addresses show that callers share one stored string, not equal copies.
  EXPECT_EQ(&GetProgramDirectory(), &first);
}

TEST_F(DirectoryPathsTest, RealProgramDirectoryHoldsTheTestProgram) {
  const MString& directory = GetProgramDirectory();
  ASSERT_FALSE(directory.IsEmpty());
  EXPECT_EQ(directory.View().back(), '\\');
}

TEST_F(DirectoryPathsTest, SystemDirectoryIsLowerCaseWithAFinalBackslash) {
  EXPECT_EQ(GetSystemDirectoryPath(), "c:\\windows\\system\\");
}

}  // namespace
}  // namespace zelp
