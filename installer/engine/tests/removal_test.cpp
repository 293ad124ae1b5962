// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program group's commands and the removal run.
#include "installer/engine/programgroup.h"
#include "installer/engine/runremoval.h"
#include "installer/engine/tests/installer_fixture.h"
#include "platform/profile.h"
#include "platform/testing/tempdir.h"

namespace zelp::installer::testing {
namespace {

// Checks the commands sent to build or delete the program group, and the removal run that deletes
// files, clears records and then leaves the group deleted or rebuilt. One script serves most
// tests: the digit in names such as [1I], [1H] and [1D] picks the product, and the same number in
// [whereinini] names that product's section of ZELPAPPS.INI. Tests lay out files under the
// fixture's drive, call RunRemoval, and look at the files left, at ctx_.state.filesDeleted and at
// host_.commands.
const std::string kScript =
    "[inifile]\n1=ZELPAPPS.INI\n[whereinini]\n1=ZELP Dialer\n2=ZELP Fax\n"
    "[1I]\n1=zelpdial.exe\n[1H]\n1=zelpdial.hlp\n[1D]\n1=zelpdial.exe\n2=!zelpdial.ini\n3=zelp2.dll\n"
    "[2I]\n1=zelpfax.exe\n[1N]\n1=ZELP Dialer\n[PMGroup]\nGroupName=ZELP\n"
    "[readme]\n1=readme.txt\n[Help]\n1=zelpdial.hlp\n[extra]\n1=zelpcfg.exe\n2=order.txt\n"
    "[News]\n1=zelpnews.exe\n";

class RemovalTest : public InstallerTest {
 protected:
  // Lays out product 1 as a finished install leaves it: its own files in the destination,
  // zelp2.dll in the system directory, and both the Installed and Help records.
  void Installed() {
    Script(kScript);
    for (const char* f : {"zelpdial.exe", "zelpdial.hlp", "!zelpdial.ini"})
      Write(std::string("ZELP/") + f, f);
    Write("WINDOWS/SYSTEM/zelp2.dll", "x");
    Write("WINDOWS/ZELPAPPS.INI", "[ZELP Dialer]\nInstalled=C:\\ZELP\nHelp=C:\\ZELP\n");
  }
};

TEST_F(RemovalTest, InstallGroupHasEveryItemInOrder) {
  Script(kScript);
  // The group is deleted before it is created, so items of an earlier install do not pile up. Text
  // files are opened through NOTEPAD.EXE, and the entries of [extra] get no title.
  EXPECT_EQ(ProgramGroupCommands(ctx_, GroupMode::Install),
            (std::vector<std::string>{"[DeleteGroup(ZELP)]", "[CreateGroup(ZELP)]",
                                      "[AddItem(NOTEPAD.EXE C:\\ZELP\\readme.txt, Readme)]",
                                      "[AddItem(C:\\ZELP\\zelpdial.exe, ZELP Dialer)]",
                                      "[AddItem(C:\\ZELP\\zelpdial.hlp, ZELP Dialer Help)]",
                                      "[AddItem(C:\\ZELP\\zelpcfg.exe)]",
                                      "[AddItem(NOTEPAD.EXE C:\\ZELP\\order.txt)]",
                                      "[AddItem(C:\\ZELP\\zelpnews.exe, ZELP News)]"}));
}

TEST_F(RemovalTest, RemovalWithNothingRecordedOnlyDeletesTheGroup) {
  Installed();
  RunRemoval(ctx_, TestHost::kDialog);
  // No product is recorded once product 1 is gone, so the group is not created again.
  EXPECT_EQ(host_.commands, (std::vector<std::string>{"[DeleteGroup(ZELP)]"}));
  EXPECT_TRUE(ctx_.state.filesDeleted);
  EXPECT_FALSE(Exists("ZELP/zelpdial.exe"));
  EXPECT_FALSE(Exists("ZELP/zelpdial.hlp"));
  EXPECT_TRUE(Exists("ZELP/!zelpdial.ini") == false);  // the "!" is part of the 1D name
  EXPECT_FALSE(Exists("WINDOWS/SYSTEM/zelp2.dll"));    // found where shared files live
  EXPECT_EQ(Read("WINDOWS/ZELPAPPS.INI").find("Installed"), std::string::npos);
  EXPECT_EQ(host_.range, 2);
  EXPECT_EQ(host_.position, 1);
}

TEST_F(RemovalTest, BangEntryIsLookedForUnderItsOwnName) {
  Script(kScript);
  // Only the name without the mark exists. The "!" is taken as part of the file name, so nothing
  // matches and nothing is deleted.
  Write("ZELP/zelpdial.ini", "settings");
  RemoveFile(ctx_, "!zelpdial.ini");
  EXPECT_TRUE(Exists("ZELP/zelpdial.ini"));
  EXPECT_FALSE(ctx_.state.filesDeleted);
}

TEST_F(RemovalTest, RemovalWhileAnotherProductIsRecordedKeepsTheGroupWithoutProduct1) {
  Installed();
  // Product 2's program stands in the directory its record names, so the group still has a product
  // to serve after product 1 is removed.
  Write("FAX/zelpfax.exe", "x");
  Write("WINDOWS/ZELPAPPS.INI",
        "[ZELP Dialer]\nInstalled=C:\\ZELP\n[ZELP Fax]\nInstalled=C:\\FAX\n");
  RunRemoval(ctx_, TestHost::kDialog);
  ASSERT_EQ(host_.commands.size(), 7u);
  EXPECT_EQ(host_.commands[1], "[CreateGroup(ZELP)]");
  // The closing bracket ties the search to the end of an item's title, so a title that merely
  // begins with ZELP Dialer would not match.
  for (const std::string& c : host_.commands)
    EXPECT_EQ(c.find("ZELP Dialer)"), std::string::npos) << c;
}

TEST_F(RemovalTest, GroupFilesAreDeletedAndTheirSectionWithThem) {
  Script(kScript);
  Write("ZELP/FM/zelpfm.dll", "x");
  Write("ZELP/zelpfm.hlp", "x");
  // The text after the comma is cut off before the path is used. A is a full path inside the
  // destination, B a bare name looked up in the destination, and C is empty before its comma and
  // names no file.
  Write("WINDOWS/ZELP.INI",
        "[Group Files]\nA=C:\\ZELP\\FM\\zelpfm.dll,3\nB=zelpfm.hlp\nC=,9\n[Keep]\nx=1\n");
  RunRemoval(ctx_, nullptr);
  EXPECT_FALSE(Exists("ZELP/FM/zelpfm.dll"));
  EXPECT_FALSE(Exists("ZELP/zelpfm.hlp"));
  EXPECT_EQ(Read("WINDOWS/ZELP.INI").find("Group Files"), std::string::npos);
  EXPECT_NE(Read("WINDOWS/ZELP.INI").find("[Keep]"), std::string::npos);
}

// "..\WINDOWS\WIN.INI" in [1D] deleted WIN.INI, and a full path of [Group Files] reached any
// file of the machine through Z:. Each is skipped and logged; the install's own files still go.
TEST_F(RemovalTest, PathsLeavingTheDestinationAreNeverDeleted) {
  zelp::testing::TempDir outside("zelp-outside");
  ASSERT_FALSE(outside.path().empty());
  std::string hostFile = outside.File("precious.txt");
  zelp::testing::WriteHostFile(hostFile, "keep");
  // Z: stands for the root of the host's file tree, so this path reaches a file outside the
  // fixture's drives.
  std::string zPath = "Z:" + hostFile;
  for (char& c : zPath) c = c == '/' ? '\\' : c;
  Script("[1D]\n1=zelpdial.exe\n2=..\\WINDOWS\\WIN.INI\n3=" + zPath + "\n4=C:\\OTHER\\x.dll\n" +
         "5=..\\..\\..\\..\\..\\..\\..\\..\\" + zPath.substr(3) + "\n");
  Write("ZELP/zelpdial.exe", "x");
  Write("WINDOWS/WIN.INI", "[windows]\n");
  Write("OTHER/x.dll", "x");
  Write("OTHER/y.dll", "x");
  // The same kinds of path are tried through [Group Files], which is a separate source of names to
  // delete.
  Write("WINDOWS/ZELP.INI",
        "[Group Files]\nA=" + zPath + ",1\nB=C:\\OTHER\\y.dll\nC=..\\WINDOWS\\WIN.INI\n");
  ::testing::internal::CaptureStderr();
  RunRemoval(ctx_, nullptr);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(Exists("ZELP/zelpdial.exe"));
  EXPECT_TRUE(Exists("WINDOWS/WIN.INI"));
  EXPECT_TRUE(Exists("OTHER/x.dll"));
  EXPECT_TRUE(Exists("OTHER/y.dll"));
  EXPECT_EQ(zelp::testing::ReadHostFile(hostFile), "keep");
  // The log gives the path as the script wrote it, not the place it leads to.
  EXPECT_NE(log.find("delete of ..\\WINDOWS\\WIN.INI skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("delete of " + zPath + " skipped"), std::string::npos) << log;

  // A link inside the destination is the install's file (an installed copy's links in C:\ZELP):
  // it goes, what it points at stays.
  Script("[1D]\n1=zelpdial\n");
  std::filesystem::create_symlink(hostFile, C("ZELP/zelpdial"));
  RunRemoval(ctx_, nullptr);
  EXPECT_FALSE(std::filesystem::is_symlink(C("ZELP/zelpdial")));
  EXPECT_EQ(zelp::testing::ReadHostFile(hostFile), "keep");
}

TEST_F(RemovalTest, NothingFoundLeavesTheDeletedFlagUnset) {
  Script(kScript);
  RunRemoval(ctx_, nullptr);
  // The flag tells whether a file was really deleted, not whether the run took place.
  EXPECT_FALSE(ctx_.state.filesDeleted);
}

TEST_F(RemovalTest, NoProgramManagerLeavesTheGroupUntouched) {
  Installed();
  host_.progmanAnswers = false;
  RunRemoval(ctx_, nullptr);
  EXPECT_TRUE(host_.commands.empty());
  // One attempt at a conversation is made and not repeated, and no command is sent after it goes
  // unanswered.
  EXPECT_EQ(host_.conversations, 1);
}

}  // namespace
}  // namespace zelp::installer::testing
