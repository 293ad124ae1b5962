// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The destination: free space, directory creation, install records.
#include "installer/engine/checkspace.h"
#include "installer/engine/directorypath.h"
#include "installer/engine/installrecord.h"
#include "installer/engine/tests/installer_fixture.h"

namespace zelp::installer::testing {
namespace {

// Exercises the steps that prepare a destination: adding up the space the script asks for,
// comparing it with the drive's free bytes, creating the directory level by level, and keeping the
// install records. Most space cases replace ctx_.freeBytes to fix the free amount. A failure shows
// as a queued message box and a return of 0, success as 1.
class DestinationTest : public InstallerTest {};

constexpr unsigned kSpaceStyle = MB_ICONQUESTION | MB_RETRYCANCEL;

TEST_F(DestinationTest, RequiredSpaceIsTheSumOfTheThreeLists) {
  Script("[exespace]\n1=1000\n2=24\n[helpspace]\n1=2147483647\n[rqdspace]\n1=2147483647\n3=9\n");
  // The third list has a gap at 2, so its 9 is not added: 1024 + 2147483647 + 2147483647 =
  // 4294968318. That no longer fits in 32 bits, hence the 64-bit factor.
  EXPECT_EQ(RequiredBytes(ctx_.script), 1024 + 2 * int64_t(2147483647));
}

TEST_F(DestinationTest, ShortSpaceAsksRetryAndMeasuresAgain) {
  Script("[exespace]\n1=5000\n");
  std::vector<int> drives;
  int64_t free = 100;
  ctx_.freeBytes = [&](int drive) {
    drives.push_back(drive);
    return free;
  };
  // The callback raises the free bytes before the Retry answer goes back, so the second
  // measurement finds 5000 for 5000 required, and equal is enough. The two 3s in drives show that
  // drive C: was measured again after the prompt.
  host_.Expect("Insufficient space on destination drive.", kSpaceStyle, IDRETRY,
               [&] { free = 5000; });
  EXPECT_EQ(CheckSpace(ctx_, TestHost::kDialog), 1);
  EXPECT_EQ(drives, (std::vector<int>{3, 3}));
}

TEST_F(DestinationTest, CancelAtShortSpaceStopsTheInstall) {
  Script("[rqdspace]\n1=5000\n");
  ctx_.freeBytes = [](int) { return int64_t(0); };
  host_.Expect("Insufficient space", kSpaceStyle, IDCANCEL);
  EXPECT_EQ(CheckSpace(ctx_, TestHost::kDialog), 0);
}

TEST_F(DestinationTest, DiskOfMoreThanTwoGigabytesIsEnough) {
  Script("[exespace]\n1=2000000000\n");
  // 3 << 30 is 3221225472, more than a signed 32-bit value holds. If the count were narrowed on
  // the way it would turn negative and bring up a box, which fails here because none is queued.
  ctx_.freeBytes = [](int) { return int64_t(3) << 30; };
  EXPECT_EQ(CheckSpace(ctx_, nullptr), 1);
}

TEST_F(DestinationTest, RealFileSystemIsMeasured) {
  Script("[exespace]\n1=1\n");
  EXPECT_GT(ctx_.freeBytes(3), 0);
  EXPECT_EQ(ctx_.freeBytes(17), 0);  // Q: is no drive
  EXPECT_EQ(CheckSpace(ctx_, nullptr), 1);
}

TEST_F(DestinationTest, NoDriveLetterMeansTheCurrentDrive) {
  // Drives count from A: as 1, so z: is 26. The 3 for a bare name is the current drive C:, to
  // which the fixture returns after a test.
  EXPECT_EQ(DestinationDrive("ZELP"), 3);
  EXPECT_EQ(DestinationDrive("z:\\x"), 26);
}

TEST_F(DestinationTest, EveryLevelIsCreatedAndBecomesCurrent) {
  // A forward slash separates levels like a backslash, and the current directory is reported with
  // backslashes and an upper-case drive letter. The second call finds the existing lower-case
  // tree, so no ZELP appears beside it on the host.
  EXPECT_EQ(CreateDirectoryPath(ctx_, nullptr, "c:\\zelp\\data/sub"), 1);
  EXPECT_TRUE(std::filesystem::is_directory(C("zelp/data/sub")));
  EXPECT_EQ(GetCurrentDosDirectory(), "C:\\zelp\\data\\sub");
  EXPECT_EQ(CreateDirectoryPath(ctx_, nullptr, "C:\\ZELP\\DATA\\"), 1);  // existing, other case
  EXPECT_FALSE(Exists("ZELP"));
}

TEST_F(DestinationTest, BareDriveRootExists) {
  EXPECT_EQ(CreateDirectoryPath(ctx_, nullptr, "C:\\"), 1);
  EXPECT_EQ(GetCurrentDosDirectory(), "C:\\");
}

TEST_F(DestinationTest, PathWithoutDriveFails) {
  // With a null owner the box is task modal; the cases that pass kDialog, which the host reports
  // as a window, expect MB_OK alone.
  host_.Expect("Cannot create directory.", MB_OK | kTask, IDOK);
  EXPECT_EQ(CreateDirectoryPath(ctx_, nullptr, "\\ZELP"), 0);
}

TEST_F(DestinationTest, UnknownDriveIsAnInvalidDrive) {
  host_.Expect("Invalid Drive", MB_OK, IDOK);
  EXPECT_EQ(CreateDirectoryPath(ctx_, TestHost::kDialog, "q:\\ZELP"), 0);
}

TEST_F(DestinationTest, LevelThatIsAFileCannotBeCreated) {
  Write("ZELP", "a file");
  host_.Expect("Cannot create directory.", MB_OK, IDOK);
  EXPECT_EQ(CreateDirectoryPath(ctx_, TestHost::kDialog, "C:\\ZELP\\DATA"), 0);
}

TEST_F(DestinationTest, OnlyTheFirst128CharactersCount) {
  // The drive root takes 3 characters and the A's 125, which makes 128, so the cut falls just
  // before BBBB.
  std::string path = "C:\\" + std::string(125, 'A') + "BBBB";
  EXPECT_EQ(CreateDirectoryPath(ctx_, nullptr, path), 1);
  EXPECT_TRUE(std::filesystem::is_directory(C(std::string(125, 'A'))));
}

constexpr const char* kRecordScript =
    "[inifile]\n1=ZELPAPPS.INI\n[whereinini]\n1=ZELP Dialer\n2=ZELP Fax\n"
    "[1I]\n1=zelpdial.exe\n[1H]\n1=zelpdial.hlp\n[2I]\n1=zelpfax.exe\n";

TEST_F(DestinationTest, RecordWrittenIsReadBackWhileTheMainFileIsThere) {
  Script(kRecordScript);
  WriteInstallRecord(ctx_, 1, kRecordInstalled);
  WriteInstallRecord(ctx_, 1, kRecordHelp);
  // A recorded directory is returned while the product's main file is found in it, so both files
  // have to exist before the read. ZELPDIAL.EXE differs in case from the script's entry and is
  // still found.
  Write("ZELP/ZELPDIAL.EXE", "x");
  Write("ZELP/zelpdial.hlp", "x");
  InstallRecord r = ReadInstallRecord(ctx_, 1);
  EXPECT_EQ(r.programDirectory, "C:\\ZELP");
  EXPECT_EQ(r.helpDirectory, "C:\\ZELP");
  EXPECT_NE(Read("WINDOWS/ZELPAPPS.INI").find("[ZELP Dialer]"), std::string::npos);
}

TEST_F(DestinationTest, StaleRecordIsDeletedWhenRead) {
  Script(kRecordScript);
  Write("WINDOWS/ZELPAPPS.INI", "[ZELP Fax]\nInstalled=C:\\FAX\nHelp=C:\\FAX\n");
  // Reading also changes the file: C:\FAX holds no zelpfax.exe, so the value comes back empty and
  // its line is removed from ZELPAPPS.INI.
  InstallRecord r = ReadInstallRecord(ctx_, 2);
  EXPECT_EQ(r.programDirectory, "");
  EXPECT_EQ(r.helpDirectory, "");  // no [2H] 1: no main help file to find
  EXPECT_EQ(ReadRecordedDirectory(ctx_, 2, kRecordInstalled), "");
  EXPECT_EQ(Read("WINDOWS/ZELPAPPS.INI").find("Installed"), std::string::npos);
}

TEST_F(DestinationTest, ClearedRecordIsGone) {
  Script(kRecordScript);
  WriteInstallRecord(ctx_, 1, kRecordInstalled);
  ClearInstallRecord(ctx_, 1, kRecordInstalled);
  EXPECT_EQ(ReadRecordedDirectory(ctx_, 1, kRecordInstalled), "");
}

}  // namespace
}  // namespace zelp::installer::testing
