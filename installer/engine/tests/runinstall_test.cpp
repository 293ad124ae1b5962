// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The install run: order, cancels, progress, the task manager entries, the group.
#include "installer/engine/runinstall.h"

#include "installer/engine/installrecord.h"
#include "installer/engine/loadautostart.h"
#include "installer/engine/tests/installer_fixture.h"
#include "platform/asciicase.h"
#include "platform/profile.h"
#include "platform/testing/smalltmpfs.h"

namespace zelp::installer::testing {
namespace {

// Runs whole installs from C:\DIST and checks the files, prompts, progress, profile entries and
// group commands that result. The run copies the required files first, then edits the start-up
// files, then copies programs and help, and builds the group last; a cancel therefore leaves the
// earlier steps done and the later ones untouched. RunInstall gives 1 for a run that reached its
// end and 0 for one the user stopped. Tests queue the prompts on host_ in the order in which the
// run comes to them.
constexpr unsigned kRetryStyle = MB_ICONEXCLAMATION | MB_RETRYCANCEL;

// Five files are listed, two required, two programs and one help file, which gives the progress
// range of 5. The "!" marks ZELP2.DLL as shared, so it goes to the system directory while
// zelptask.txt goes to the destination.
const std::string kScript = "[inifile]\n1=ZELPAPPS.INI\n[whereinini]\n1=ZELP Dialer\n"
                            "[required]\n1=!ZELP2.DLL\n2=zelptask.txt\n"
                            "[1I]\n1=zelpdial.exe\n2=zelpnews.exe\n"
                            "[1H]\n1=zelpdial.hlp\n"
                            "[1N]\n1=ZELP Dialer\n[PMGroup]\nGroupName=ZELP\n"
                            "[share]\ninstall=Y\n";

// The script with more program entries after zelpnews.exe.
std::string WithPrograms(const std::string& more) {
  std::string s = kScript;
  const std::string list = "2=zelpnews.exe\n";
  // The new entries land inside [1I], right after key 2. They have to start at 3 and leave no gap,
  // because a numbered list ends at the first missing key. The text searched for must stand in
  // kScript word for word.
  return s.insert(s.find(list) + list.size(), more);
}

class RunInstallTest : public InstallerTest {
 protected:
  // Each file holds its own name as content, so a test can tell from a copy which source it came
  // from.
  void Distribution() {
    Script(kScript);
    for (const char* f :
         {"ZELP2.DLL", "zelptask.txt", "zelpdial.exe", "zelpnews.exe", "zelpdial.hlp"})
      Write(std::string("DIST/") + f, f);
    MakeDestination();
  }
  std::string Profile(const char* section, const char* key, const char* file) {
    char value[260];
    GetPrivateProfileString(section, key, "", value, 260, file);
    return value;
  }
  // The script asks for SHARE, so a run that reaches the start-up files puts this question once.
  // No leaves AUTOEXEC.BAT alone, and no second message follows.
  void ExpectStartupPrompts() { host_.Expect("DOS SHARE is required", MB_YESNO | kTask, IDNO); }
};

TEST_F(RunInstallTest, EverythingIsInstalledInOrderWithProgressAndGroup) {
  Distribution();
  ExpectStartupPrompts();
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  EXPECT_EQ(Read("WINDOWS/SYSTEM/zelp2.dll"), "ZELP2.DLL");  // shared, lower-cased
  EXPECT_EQ(Read("ZELP/zelptask.txt"), "zelptask.txt");      // never shared
  EXPECT_EQ(Read("ZELP/zelpdial.exe"), "zelpdial.exe");
  EXPECT_EQ(Read("ZELP/zelpdial.hlp"), "zelpdial.hlp");
  EXPECT_EQ(host_.range, 5);
  EXPECT_EQ(host_.position, 5);
  // The names appear in the order of copying: required files, programs, help. The "!" of the first
  // entry is not part of the name shown.
  EXPECT_EQ(host_.filesShown, (std::vector<std::string>{"ZELP2.DLL", "zelptask.txt", "zelpdial.exe",
                                                        "zelpnews.exe", "zelpdial.hlp"}));
  EXPECT_EQ(host_.status[kStatusPhase], "");
  EXPECT_EQ(Profile("ZELP Dialer", "Installed", "ZELPAPPS.INI"), "C:\\ZELP");
  EXPECT_EQ(Profile("ZELP Dialer", "Help", "ZELPAPPS.INI"), "C:\\ZELP");
  // zelpnews.exe has no title in [1N], and the script has no [Help] section, so the dialer is the
  // one item of the group.
  EXPECT_EQ(host_.commands,
            (std::vector<std::string>{"[DeleteGroup(ZELP)]", "[CreateGroup(ZELP)]",
                                      "[AddItem(C:\\ZELP\\zelpdial.exe, ZELP Dialer)]"}));
}

TEST_F(RunInstallTest, CancelOnARequiredFileStopsBeforeAnyStartupFile) {
  Distribution();
  std::filesystem::remove(C("DIST/zelptask.txt"));
  // The file is there so that an edit would show. No start-up prompt is queued, since the run
  // stops before it would ask.
  Write("AUTOEXEC.BAT", "PATH C:\\DOS\r\n");
  host_.Expect("Error reading file: C:\\DIST\\zelptask.txt!", kRetryStyle, IDCANCEL);
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 0);
  EXPECT_EQ(Read("AUTOEXEC.BAT"), "PATH C:\\DOS\r\n");
  EXPECT_FALSE(Exists("autoexec.zlp"));
  EXPECT_TRUE(Exists("WINDOWS/SYSTEM/zelp2.dll"));  // what was installed stays
  EXPECT_FALSE(Exists("ZELP/zelpdial.exe"));
  EXPECT_TRUE(host_.commands.empty());
  // The program manager is not even contacted after the cancel.
  EXPECT_EQ(host_.conversations, 0);
}

TEST_F(RunInstallTest, CancelledProgramFileIsSkippedAndTheRunGoesOn) {
  Distribution();
  std::filesystem::remove(C("DIST/zelpnews.exe"));
  ExpectStartupPrompts();
  host_.Expect("Error reading file: C:\\DIST\\zelpnews.exe!", kRetryStyle, IDCANCEL);
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  EXPECT_TRUE(Exists("ZELP/zelpdial.hlp"));
  // The bar ends at 4 of 5: the cancelled program file does not move it on, the help file after it
  // does.
  EXPECT_EQ(host_.position, 4);
  EXPECT_EQ(Profile("ZELP Dialer", "Installed", "ZELPAPPS.INI"), "C:\\ZELP");
}

TEST_F(RunInstallTest, CancelledHelpFileAsksToContinue) {
  Distribution();
  std::filesystem::remove(C("DIST/zelpdial.hlp"));
  ExpectStartupPrompts();
  host_.Expect("Error reading file: C:\\DIST\\zelpdial.hlp!", kRetryStyle, IDCANCEL);
  // Unlike a program file, a cancelled help file brings a second question, and No ends the run
  // with 0. The group is then not built and the Help key is not recorded.
  host_.Expect("Continue?", MB_ICONQUESTION | MB_YESNO, IDNO);
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 0);
  // The help file is counted even though it was not copied, so the bar is already full when the
  // question has been answered.
  EXPECT_EQ(host_.position, 5);
  EXPECT_TRUE(host_.commands.empty());
  EXPECT_EQ(Profile("ZELP Dialer", "Help", "ZELPAPPS.INI"), "");
}

// The record's file on a full disk: both its keys fail, the user hears of it once and every file
// is still installed.
TEST_F(RunInstallTest, RecordThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
  Distribution();
  std::filesystem::create_directories(C("FULL"));
  // The full disk covers C:\FULL alone. The Windows directory and the destination stay writable,
  // so nothing but the record is hit.
  zelp::testing::SmallTmpfs disk(C("FULL"), 64);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  disk.Fill();
  std::string script = kScript;
  // The 12 characters of ZELPAPPS.INI in [inifile] give way to a full path. The change is made on
  // a local copy, which leaves kScript as it is for the other tests.
  Script(script.replace(script.find("ZELPAPPS.INI"), 12, "C:\\FULL\\ZELPAPPS.INI"));
  ExpectStartupPrompts();
  host_.Expect("The settings could not be saved to C:\\FULL\\ZELPAPPS.INI.",
               MB_ICONEXCLAMATION | MB_OK | kTask, IDOK);
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  EXPECT_TRUE(Exists("ZELP/zelpdial.exe"));
  EXPECT_TRUE(Exists("ZELP/zelpdial.hlp"));
  // The group is built as in a normal run: delete, create and the dialer's item.
  EXPECT_EQ(host_.commands.size(), 3u);
}

TEST_F(RunInstallTest, EnduserCopiesNothingButRecordsAndEditsStartupFiles) {
  Distribution();
  // This replaces the script that Distribution() wrote; the distribution files stay available, so
  // the absence of copies comes from the enduser setting.
  Script(kScript + "[network]\nenduser=1\n");
  Write("ZELP/zelpdial.exe", "on the server");  // an end user's copy points at the shared files
  Write("ZELP/zelpdial.hlp", "on the server");
  ExpectStartupPrompts();
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  EXPECT_EQ(Read("ZELP/zelpdial.exe"), "on the server");
  EXPECT_FALSE(Exists("WINDOWS/SYSTEM/zelp2.dll"));
  // Progress still passes through all five files although none is copied.
  EXPECT_EQ(host_.position, 5);
  EXPECT_EQ(Profile("ZELP Dialer", "Installed", "ZELPAPPS.INI"), "C:\\ZELP");
}

TEST_F(RunInstallTest, NetworkSharedInstallsRequiredFilesPrivately) {
  Distribution();
  // With shared=1 the "!" no longer sends zelp2.dll to the system directory. It goes to the
  // destination, and sharedDirectory names that directory for the later steps.
  Script(kScript + "[network]\nshared=1\n");
  ExpectStartupPrompts();
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  EXPECT_TRUE(Exists("ZELP/zelp2.dll"));
  EXPECT_FALSE(Exists("WINDOWS/SYSTEM/zelp2.dll"));
  EXPECT_EQ(ctx_.state.sharedDirectory, "C:\\ZELP");
}

TEST_F(RunInstallTest, TaskmanOnWindows310IsNeverCopied) {
  Distribution();
  // The entry is in capitals to show that taskman.exe is recognised in either case. zelptask.exe
  // is the program that gets copied and entered as task manager in both SYSTEM.INI and ZELP.INI.
  Script(WithPrograms("3=TASKMAN.EXE\n4=zelptask.exe\n"));
  Write("DIST/taskman.exe", "ours");
  Write("DIST/zelptask.exe", "task");
  ExpectStartupPrompts();
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  EXPECT_FALSE(Exists("ZELP/taskman.exe"));
  EXPECT_FALSE(Exists("WINDOWS/taskman.exe"));
  EXPECT_EQ(Profile("boot", "taskman.exe", "SYSTEM.INI"), "C:\\ZELP\\zelptask.exe");
  EXPECT_EQ(Profile("ZELP Task Manager", "taskman", "ZELP.INI"), "C:\\ZELP\\zelptask.exe");
  EXPECT_TRUE(Exists("ZELP/zelptask.exe"));
  // The two added entries raise the count from 5 to 7, so the taskman entry is counted although it
  // is not copied.
  EXPECT_EQ(host_.position, 7);
}

TEST_F(RunInstallTest, TaskmanOnWindows300ReplacesTheOldOneKeptAsMstask) {
  Distribution();
  Script(WithPrograms("3=taskman.exe\n"));
  Write("DIST/taskman.exe", "ours");
  Write("WINDOWS/taskman.exe", "theirs");
  // The major version is in the high byte and the minor in the low one, so 768 is 3.0.
  ctx_.windowsVersion = 3 * 256;
  ExpectStartupPrompts();
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  // The differing contents show the order: the old program is kept under the new name before ours
  // takes its place. The other way round, the old one would be lost.
  EXPECT_EQ(Read("WINDOWS/mstask.exe"), "theirs");
  EXPECT_EQ(Read("WINDOWS/taskman.exe"), "ours");
  // Our file stands under the name the system already uses, so no boot entry is needed here.
  EXPECT_EQ(Profile("boot", "taskman.exe", "SYSTEM.INI"), "");
}

TEST_F(RunInstallTest, Zelp2SharedDirectoryNamesTheDeviceLine) {
  Distribution();
  Script(kScript + "[configsys]\n1=zelpkw.sys\n");
  Write("CONFIG.SYS", "FILES=30\r\n");
  ExpectStartupPrompts();
  host_.Expect("ZELPKW.SYS should be added", MB_YESNO | kTask, IDYES);
  host_.Expect("Your CONFIG.SYS has been modified", MB_OK | kTask, IDOK);
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  // zelp2.dll was installed shared, so the device line names the system directory. The path is put
  // in capitals and the line ends in CR LF like the one before it.
  EXPECT_EQ(Read("config.sys"),
            "FILES=30\r\nDEVICE=" + ToUpperAscii(GetSystemDirectory()) + "\\ZELPKW.SYS\r\n");
}

TEST_F(RunInstallTest, RecordOfAProgramThatIsNotThereIsNotKept) {
  Distribution();
  // An end user's install copies nothing, and this time no dialer was put in the destination
  // beforehand. The record therefore names a program that does not exist and is gone by the end of
  // the run.
  Script(kScript + "[network]\nenduser=1\n");
  ExpectStartupPrompts();
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  EXPECT_EQ(Profile("ZELP Dialer", "Installed", "ZELPAPPS.INI"), "");  // the group's record check
}

TEST_F(RunInstallTest, InstallingTwiceGivesOneGroup) {
  Distribution();
  // One SHARE prompt is queued for each of the two runs.
  ExpectStartupPrompts();
  ExpectStartupPrompts();
  RunInstall(ctx_, TestHost::kDialog);
  RunInstall(ctx_, TestHost::kDialog);
  // Each run sends three commands, so index 3 is where the second run starts. Its delete comes
  // first and clears away the group of the first run.
  ASSERT_EQ(host_.commands.size(), 6u);
  EXPECT_EQ(host_.commands[3], "[DeleteGroup(ZELP)]");
  EXPECT_EQ(host_.commands[4], "[CreateGroup(ZELP)]");
}

// "..\escape1.txt" in [1I] was installed into C:\; a path out of the distribution read any file.
// A full path ("Z:\..." for any file of the machine, "C:\...", "\...") asked to retry after
// "Error reading file" or "Cannot create temporary file!" instead of being named as leaving.
TEST_F(RunInstallTest, EntriesLeavingTheirDirectoriesAreSkippedAndLogged) {
  Distribution();
  std::string zPath = "Z:" + C("escape2.txt");
  for (char& c : zPath) c = c == '/' ? '\\' : c;
  // Entries 3 and 4 climb out with "..", 5 is a full path through Z:, 6 is the same path behind
  // the "!" mark, 7 names a drive and 8 starts at the root without one. The keys run on from 3 to
  // 8, so all of them are read.
  Script(WithPrograms("3=..\\escape1.txt\n4=..\\..\\WINDOWS\\WIN.INI\n5=" + zPath + "\n6=!" +
                      zPath + "\n7=C:\\escape3.txt\n8=\\escape4.txt\n"));
  // The sources named by full path do exist, so a skip cannot be put down to a missing file. No
  // retry prompt is queued, as a skipped entry must not ask anything.
  for (const char* outside : {"escape2.txt", "escape3.txt", "escape4.txt"}) Write(outside, "x");
  Write("escape1.txt", "x");
  Write("WINDOWS/WIN.INI", "[windows]\n");
  ExpectStartupPrompts();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(Read("ZELP/zelpnews.exe"), "zelpnews.exe");
  EXPECT_EQ(Read("escape1.txt"), "x");
  EXPECT_EQ(Read("WINDOWS/WIN.INI"), "[windows]\n");
  // For a relative entry the log gives the target joined to the destination; for a full path it
  // gives the path alone, as the loop below expects.
  EXPECT_NE(log.find("install of C:\\ZELP\\..\\escape1.txt skipped"), std::string::npos) << log;
  EXPECT_NE(log.find("win.ini skipped"), std::string::npos) << log;
  // The script's entries come lower-cased.
  const std::string lower = ToLowerAscii(log);
  for (const std::string& full :
       {zPath, std::string("C:\\escape3.txt"), std::string("\\escape4.txt")}) {
    EXPECT_NE(lower.find("install of " + ToLowerAscii(full) + " skipped: the path leaves"),
              std::string::npos)
        << log;
  }
  EXPECT_FALSE(Exists("ZELP/escape2.txt"));
}

// Yes to the load question wrote the line before the dialer was copied, so the login start
// found no program; a reinstall found the line already there and wrote nothing.
TEST_F(RunInstallTest, LoginStartNamesTheCopiedDialerOnFirstInstallAndEveryReinstall) {
  Distribution();
  Script(kScript + "[load]\ninstall=zelpdial.exe\n");
  ExpectStartupPrompts();
  host_.Expect("automatically started", MB_YESNO | kTask, IDYES);
  ASSERT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  std::string entry = zelp::testing::ReadHostFile(LoadAutostartPath());
  EXPECT_NE(entry.find("Exec="), std::string::npos);
  EXPECT_NE(entry.find(C("ZELP/zelpdial.exe")), std::string::npos) << entry;

  // With the entry deleted, its return after the second run proves that a reinstall writes it
  // again.
  std::filesystem::remove(LoadAutostartPath());
  // The load question is not queued this time: the line already holds the program, so the user is
  // not asked again.
  ExpectStartupPrompts();
  ASSERT_EQ(RunInstall(ctx_, TestHost::kDialog), 1);
  EXPECT_NE(zelp::testing::ReadHostFile(LoadAutostartPath()).find(C("ZELP/zelpdial.exe")),
            std::string::npos);
}

}  // namespace
}  // namespace zelp::installer::testing
