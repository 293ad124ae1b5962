// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// InstallFile: install-if-absent, enduser, kept files, write protection and the retry prompts.
#include "installer/engine/installfile.h"

#include <sys/stat.h>

#include "installer/engine/tests/installer_fixture.h"
#include "platform/profile.h"
#include "platform/version/versionrecord.h"

namespace zelp::installer::testing {
namespace {

// Runs InstallFile on one entry at a time, from C:\DIST into C:\ZELP or, for a shared file, into
// the system directory. A return of 1 covers a copy as well as a deliberate skip, and 0 a
// cancelled prompt, so the cases compare file contents to tell a copy from a skip. Version cases
// give source and target different version records; prompt cases change the disk from the box's
// callback, just before the retry.
constexpr VersionDeclaration kV1{.fileVersion = {1, 0, 0, 0}, .fileType = VFT_DLL};
constexpr VersionDeclaration kV2{.fileVersion = {2, 0, 0, 0}, .fileType = VFT_DLL};

// D refers to a constexpr declaration, so the record's size and bytes are worked out at compile
// time and each declaration has its own static image. The text in front means that the record does
// not start at offset 0.
template <const VersionDeclaration& D>
std::string Dll() {
  static constexpr auto image = BuildVersionRecord<VersionRecordSize(D)>(D);
  return "DLL:" + std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

constexpr unsigned kRetryStyle = MB_ICONEXCLAMATION | MB_RETRYCANCEL;

class InstallFileTest : public InstallerTest {
 protected:
  // InstallFile takes a leading "!" off the entry it is given, so the entry must be a named string
  // and is changed for the caller.
  int Install(std::string& entry, bool shared = false) {
    return InstallFile(ctx_, TestHost::kDialog, "C:\\DIST\\", entry, "C:\\ZELP", shared);
  }
};

TEST_F(InstallFileTest, PlainEntryIsCopiedIntoTheTarget) {
  MakeDestination();
  Write("DIST/zelpdial.exe", "program");
  std::string entry = "zelpdial.exe";
  EXPECT_EQ(Install(entry), 1);
  EXPECT_EQ(Read("ZELP/zelpdial.exe"), "program");
}

TEST_F(InstallFileTest, InstallIfAbsentSkipsASharedFileAlreadyInPlace) {
  Write("DIST/zelp2.dll", "new");
  Write("WINDOWS/SYSTEM/ZELP2.DLL", "old");
  std::string entry = "!zelp2.dll";
  // Presence alone decides: the file is found in another case, and its old contents are not
  // replaced by the new ones. The "!" is removed even though nothing is copied.
  EXPECT_EQ(Install(entry, true), 1);
  EXPECT_EQ(entry, "zelp2.dll");
  EXPECT_EQ(Read("WINDOWS/SYSTEM/ZELP2.DLL"), "old");
}

TEST_F(InstallFileTest, InstallIfAbsentInstallsAMissingFile) {
  MakeDestination();
  Write("DIST/zelpdial.ini", "[ZELP Dialer]\n");
  std::string entry = "!zelpdial.ini";
  EXPECT_EQ(Install(entry), 1);
  EXPECT_TRUE(Exists("ZELP/zelpdial.ini"));
  Write("DIST/zelpdial.ini", "changed");
  // The first call removed the "!", so it has to be set again. A plain entry would replace the
  // file, as the read-only case below does.
  entry = "!zelpdial.ini";
  EXPECT_EQ(Install(entry), 1);
  EXPECT_EQ(Read("ZELP/zelpdial.ini"), "[ZELP Dialer]\n");  // the user's settings stay
}

TEST_F(InstallFileTest, EnduserCopiesNothingAndSucceeds) {
  Script("[network]\nenduser=1\n");
  // The source does not exist and no box is queued, so success shows that enduser is decided
  // before the source is read.
  std::string entry = "missing.exe";
  EXPECT_EQ(Install(entry), 1);
  EXPECT_FALSE(Exists("ZELP"));
}

TEST_F(InstallFileTest, OlderSourceLeavesTheInstalledFileAndCountsAsDone) {
  Write("DIST/zelp2.dll", Dll<kV1>());
  Write("WINDOWS/SYSTEM/zelp2.dll", Dll<kV2>());
  std::string entry = "zelp2.dll";
  EXPECT_EQ(Install(entry, true), 1);
  EXPECT_EQ(Read("WINDOWS/SYSTEM/zelp2.dll"), Dll<kV2>());
  char shared[260];
  EXPECT_EQ(
      GetPrivateProfileString("ZELP Shared Install", "Installed", "", shared, 260, "ZELP.INI"), 0);
}

TEST_F(InstallFileTest, Zelp2InTheSystemDirectoryMakesItTheSharedDirectory) {
  Write("DIST/zelp2.dll", Dll<kV2>());
  std::string entry = "zelp2.dll";
  EXPECT_EQ(Install(entry, true), 1);
  EXPECT_EQ(Read("WINDOWS/SYSTEM/zelp2.dll"), Dll<kV2>());
  // Copying this one file has a further effect: its directory is kept in the state for later steps
  // of the same run and in ZELP.INI beyond it.
  EXPECT_EQ(ctx_.state.sharedDirectory, GetSystemDirectory());
  char shared[260];
  GetPrivateProfileString("ZELP Shared Install", "Installed", "", shared, 260, "ZELP.INI");
  EXPECT_EQ(std::string(shared), GetSystemDirectory());
}

TEST_F(InstallFileTest, ReadOnlyTargetIsMadeWritableAndReplaced) {
  MakeDestination();
  Write("DIST/zelpdial.hlp", "new");
  Write("ZELP/zelpdial.hlp", "old");
  // Mode 0444 takes away the write permission. No box is queued, so the file must be made writable
  // without asking.
  chmod(C("ZELP/zelpdial.hlp").c_str(), 0444);
  std::string entry = "zelpdial.hlp";
  EXPECT_EQ(Install(entry), 1);
  EXPECT_EQ(Read("ZELP/zelpdial.hlp"), "new");
}

TEST_F(InstallFileTest, UnreadableSourceAsksRetryUntilItIsThere) {
  MakeDestination();
  host_.Expect("Error reading file: C:\\DIST\\zelpnews.exe!", kRetryStyle, IDRETRY);
  // The first Retry finds the file still missing; the second writes it before answering. Two
  // prompts therefore stand for three attempts to read.
  host_.Expect("Error reading file: C:\\DIST\\zelpnews.exe!", kRetryStyle, IDRETRY,
               [&] { Write("DIST/zelpnews.exe", "news"); });
  std::string entry = "zelpnews.exe";
  EXPECT_EQ(Install(entry), 1);
  EXPECT_EQ(Read("ZELP/zelpnews.exe"), "news");
  // The caption is the installer's own, not the "Dialog Title" the host gives for the owner
  // window.
  EXPECT_EQ(host_.captions.back(), "ZELP Dialer Install Program");
}

TEST_F(InstallFileTest, CancelAtAPromptCancelsTheEntry) {
  MakeDestination();
  host_.Expect("Error reading file: ", kRetryStyle, IDCANCEL);
  std::string entry = "gone.exe";
  EXPECT_EQ(Install(entry), 0);
  EXPECT_FALSE(Exists("ZELP/gone.exe"));
}

TEST_F(InstallFileTest, TargetThatCannotBeCreatedAsksAboutTheTemporaryFile) {
  Write("DIST/zelpdial.exe", "x");  // no C:\ZELP
  // InstallFile does not create the target directory itself. The retry succeeds because the
  // callback creates it first.
  host_.Expect("Cannot create temporary file!", kRetryStyle, IDRETRY, [&] { MakeDestination(); });
  std::string entry = "zelpdial.exe";
  EXPECT_EQ(Install(entry), 1);
  EXPECT_TRUE(Exists("ZELP/zelpdial.exe"));
}

}  // namespace
}  // namespace zelp::installer::testing
