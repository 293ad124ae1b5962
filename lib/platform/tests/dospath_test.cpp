// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dospath.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/testing/temproot.h"

namespace zelp {
namespace {

using testing::TempRoot;
using testing::WriteHostFile;
namespace fs = std::filesystem;

class DosPathTest : public ::testing::Test {
 protected:
  TempRoot root;
};

TEST_F(DosPathTest, FirstUseCreatesDriveLinks) {
  std::string rootPath = ZelpRootPath();
  // The C: target is relative to dosdevices, while Z: is the absolute host root.
  EXPECT_EQ(fs::read_symlink(rootPath + "/dosdevices/c:"), "../drive_c");
  EXPECT_EQ(fs::read_symlink(rootPath + "/dosdevices/z:"), "/");
  EXPECT_TRUE(fs::is_directory(rootPath + "/drive_c"));
}

TEST_F(DosPathTest, ExistingComponentsFoundWithoutRegardToCase) {
  fs::create_directories(root.DriveC() + "/Zelp");
  WriteHostFile(root.DriveC() + "/Zelp/ZelpDial.ini", "");
  // The answer carries the spelling found on disk, not the one asked for; forward slashes separate
  // as backslashes do.
  EXPECT_EQ(DosToHostPath("c:\\ZELP\\zelpdial.INI"), root.DriveC() + "/Zelp/ZelpDial.ini");
  EXPECT_EQ(DosToHostPath("C:/zelp/ZELPDIAL.INI"), root.DriveC() + "/Zelp/ZelpDial.ini");
}

TEST_F(DosPathTest, NewComponentsKeepTheirCase) {
  fs::create_directories(root.DriveC() + "/zelp");
  // Only ZELP exists, as "zelp", and takes that spelling; the components after it are not on disk
  // and stay as typed.
  EXPECT_EQ(DosToHostPath("C:\\ZELP\\NewDir\\New.INI"), root.DriveC() + "/zelp/NewDir/New.INI");
}

TEST_F(DosPathTest, DotDotNeverLeavesTheDrive) {
  // A ".." at the drive's root is dropped, so both vanish and etc\passwd is looked for inside
  // drive_c.
  EXPECT_EQ(DosToHostPath("C:\\..\\..\\etc\\passwd"), root.DriveC() + "/etc/passwd");
  // None of these directories exist: B and the ".." after it cancel out by name alone, leaving
  // A\C.
  EXPECT_EQ(DosToHostPath("C:\\A\\.\\B\\..\\C"), root.DriveC() + "/A/C");
}

TEST_F(DosPathTest, MissingDriveGivesEmptyPath) { EXPECT_EQ(DosToHostPath("Q:\\X.INI"), ""); }

TEST_F(DosPathTest, DriveZIsTheHostRoot) {
  EXPECT_EQ(DosToHostPath("Z:\\tmp"), "/tmp");
  EXPECT_EQ(DosToHostPath("Z:\\"), "/");
}

TEST_F(DosPathTest, HostPathsMapToLongestDriveTarget) {
  fs::create_directories(root.DriveC() + "/ZELP");
  // Z: covers this path too, since it is the host root; C: wins because its target matches more of
  // the path.
  EXPECT_EQ(HostToDosPath(root.DriveC() + "/ZELP/x.ini"), "C:\\ZELP\\x.ini");
  EXPECT_EQ(HostToDosPath(root.DriveC()), "C:\\");
  EXPECT_EQ(HostToDosPath("/usr/bin/env"), "Z:\\usr\\bin\\env");
}

TEST_F(DosPathTest, UserLinkedDriveIsUsedBothWays) {
  fs::create_directories(root.path() + "/media/disk");
  ZelpRootPath();
  // The target resolves from dosdevices, giving media/disk under the root. The tree is already in
  // use by now, so a drive linked later must still be noticed.
  fs::create_directory_symlink("../media/disk", root.path() + "/dosdevices/d:");
  EXPECT_EQ(DosToHostPath("D:\\FILE.TXT"), root.path() + "/media/disk/FILE.TXT");
  EXPECT_EQ(HostToDosPath(root.path() + "/media/disk/a"), "D:\\a");
}

TEST_F(DosPathTest, WindowsAndSystemDirectoriesAreCreated) {
  EXPECT_EQ(GetWindowsDirectory(), "C:\\WINDOWS");
  EXPECT_EQ(GetSystemDirectory(), "C:\\WINDOWS\\SYSTEM");
  EXPECT_TRUE(fs::is_directory(root.DriveC() + "/WINDOWS/SYSTEM"));
}

TEST_F(DosPathTest, RelativePathsFollowTheCurrentDirectory) {
  fs::create_directories(root.DriveC() + "/Work/Sub");
  EXPECT_EQ(GetCurrentDosDirectory(), "C:\\");
  ASSERT_TRUE(SetCurrentDosDirectory("c:\\work"));
  // The directory is reported as spelled on disk, not as it was passed in.
  EXPECT_EQ(GetCurrentDosDirectory(), "C:\\Work");
  EXPECT_EQ(DosToHostPath("sub\\a.txt"), root.DriveC() + "/Work/Sub/a.txt");
  // A drive letter without a backslash after it is relative to the current directory; a leading
  // backslash without a drive, as in the next check, starts at the drive's root.
  EXPECT_EQ(DosToHostPath("C:b.txt"), root.DriveC() + "/Work/b.txt");
  EXPECT_EQ(DosToHostPath("\\top.txt"), root.DriveC() + "/top.txt");
  EXPECT_EQ(DosToHostPath("..\\up.txt"), root.DriveC() + "/up.txt");
}

TEST_F(DosPathTest, SetCurrentDirectoryRefusesMissingDirectory) {
  EXPECT_FALSE(SetCurrentDosDirectory("C:\\NOWHERE"));
  EXPECT_FALSE(SetCurrentDosDirectory("Q:\\"));
  // Neither refused change may move the current directory.
  EXPECT_EQ(GetCurrentDosDirectory(), "C:\\");
}

TEST_F(DosPathTest, RemovableFileNamesDrives) {
  // A letter counts with or without its colon and in either case; the line starting with # is
  // skipped.
  WriteHostFile(ZelpRootPath() + "/removable", "# floppies\nA: b\n");
  EXPECT_TRUE(IsDriveRemovable('A'));
  EXPECT_TRUE(IsDriveRemovable('b'));
  EXPECT_FALSE(IsDriveRemovable('C'));
  EXPECT_FALSE(IsDriveRemovable('F'));  // only in the comment
}

TEST_F(DosPathTest, NoRemovableFileMeansFixedDrives) { EXPECT_FALSE(IsDriveRemovable('A')); }

// Uses no fixture, as it needs two roots alive at once: the second constructor changes $ZELP_ROOT
// and resets the tree, which must drop the root remembered from the first.
TEST(DosPathRootTest, ResetDriveTreeFollowsChangedRoot) {
  TempRoot first;
  std::string a = ZelpRootPath();
  TempRoot second;
  EXPECT_NE(ZelpRootPath(), a);
  EXPECT_EQ(ZelpRootPath(), fs::canonical(second.path()).string());
}

}  // namespace
}  // namespace zelp
