// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up file edits: the start-up drive, AUTOEXEC.BAT's SHARE line, CONFIG.SYS's device
// lines, and the File Manager add-on refresh.
#include <sys/stat.h>
#include <unistd.h>

#include "installer/engine/autoexecedit.h"
#include "installer/engine/configsysedit.h"
#include "installer/engine/filemanageraddons.h"
#include "installer/engine/probeshare.h"
#include "installer/engine/startupdrive.h"
#include "installer/engine/startupfilerewrite.h"
#include "installer/engine/tests/installer_fixture.h"
#include "platform/profile.h"
#include "platform/testing/filesizelimit.h"

namespace zelp::installer::testing {
namespace {

// Checks the edits of AUTOEXEC.BAT and CONFIG.SYS from the search for the start-up drive to the
// rewritten file and its .zlp backup, and the refresh of File Manager's add-ons. FindStartupDrive
// fills ctx_.state.autoexec or ctx_.state.config with the path of the file and its backup.
// StartupFileRewrite is also driven by itself, in the order Begin, ReadLine, WriteLine, Finish.
// Tests link extra drives into the fixture's root, write a start-up file, queue the prompts and
// compare the bytes left on disk.
constexpr unsigned kYesNo = MB_YESNO | kTask;
constexpr unsigned kOk = MB_OK | kTask;

class StartupEditTest : public InstallerTest {
 protected:
  // Drive letter -> a directory of the root, as a user links a drive.
  std::string LinkDrive(char letter, bool removable = false) {
    std::string dir = root_.path() + "/drive_" + std::string(1, letter);
    std::filesystem::create_directories(dir);
    // The link is named like "d:" and leads to a plain directory, which then acts as that drive's
    // root.
    std::filesystem::create_directory_symlink(
        dir, root_.path() + "/dosdevices/" + std::string(1, letter) + ":");
    if (removable) {
      // One letter goes on each line. The file is opened for appending so that drives marked
      // earlier stay marked.
      std::ofstream(root_.path() + "/removable", std::ios::app) << letter << "\n";
    }
    // The links have changed, so the drive tree is reset before the next lookup.
    ResetDriveTree();
    return dir;
  }
};

TEST_F(StartupEditTest, FileOnTheFirstFixedDriveIsFound) {
  // A: is removable and comes before C:, so the search has to pass over it to reach the first
  // fixed drive.
  LinkDrive('a', true);
  Write("AUTOEXEC.BAT", "PATH C:\\\r\n");
  EXPECT_EQ(FindStartupDrive(ctx_, nullptr, ctx_.state.autoexec, IDS_NO_AUTOEXEC), 1);
  EXPECT_EQ(ctx_.state.autoexec.file, "C:\\autoexec.bat");
  EXPECT_EQ(ctx_.state.autoexec.backup, "C:\\autoexec.zlp");
}

TEST_F(StartupEditTest, MissingDriveAfterAFixedOneGivesUp) {
  // C: has no CONFIG.SYS and the next drive, D:, does not exist, which ends the search. The box
  // has an owner here, so the style is plain MB_OK.
  host_.Expect("Could not find CONFIG.SYS", MB_OK, IDOK);
  EXPECT_EQ(FindStartupDrive(ctx_, TestHost::kDialog, ctx_.state.config, IDS_NO_CONFIGSYS), 0);
}

TEST_F(StartupEditTest, FileOnALaterFixedDriveIsFoundAndLastFixedDriveKept) {
  std::string d = LinkDrive('d');
  zelp::testing::WriteHostFile(d + "/CONFIG.SYS", "FILES=30\r\n");
  EXPECT_EQ(FindStartupDrive(ctx_, nullptr, ctx_.state.config, IDS_NO_CONFIGSYS), 1);
  EXPECT_EQ(ctx_.state.config.file[0], 'D');
  // A removable drive after D: holding the file is passed over.
  LinkDrive('e', true);
  std::filesystem::remove(d + "/CONFIG.SYS");
  host_.Expect("Could not find CONFIG.SYS", kOk, IDOK);  // F: missing after the fixed D:
  EXPECT_EQ(FindStartupDrive(ctx_, nullptr, ctx_.state.config, IDS_NO_CONFIGSYS), 0);
  // A failed search leaves the last fixed drive in the path. That is where a missing CONFIG.SYS
  // can later be created.
  EXPECT_EQ(ctx_.state.config.file[0], 'D');
}

TEST_F(StartupEditTest, LinesAreReadWholeWithOrWithoutALastLineEnd) {
  // The line is longer than a usual path buffer, so cutting it or splitting it in two would show.
  // The text has all three endings: CR LF, LF alone, and none after the last line.
  std::string longLine(300, 'P');
  Write("T.TXT", "one\r\n" + longLine + "\nlast");
  std::FILE* f = std::fopen(C("T.TXT").c_str(), "rb");
  std::string line;
  std::vector<std::string> lines;
  while (ReadTextLine(f, line)) lines.push_back(line);
  std::fclose(f);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", longLine, "last"}));
}

TEST_F(StartupEditTest, ShareLineComesFirstAndTheOldFileIsKept) {
  Script("[share]\ninstall=Yes\n");
  // The old text ends with the DOS end-of-file character. It is not carried into the new file,
  // where a line written after it would be lost to DOS, but the backup keeps it.
  std::string old = "@ECHO OFF\r\nPATH C:\\DOS;" + std::string(300, 'X') + "\r\n\x1a";
  Write("AUTOEXEC.BAT", old + "");
  host_.Expect("DOS SHARE is required and is not detected.", kYesNo, IDYES);
  host_.Expect("Your AUTOEXEC.BAT has been modified to load SHARE", kOk, IDOK);
  EXPECT_EQ(AddShareToAutoexec(ctx_, nullptr), 1);
  EXPECT_EQ(Read("autoexec.bat"),
            "SHARE.EXE\r\n@ECHO OFF\r\nPATH C:\\DOS;" + std::string(300, 'X') + "\r\n");
  EXPECT_EQ(Read("autoexec.zlp"), old);
}

TEST_F(StartupEditTest, ShareFoundInTheDosDirectoryIsNamedWithItsPath) {
  Script("[share]\ninstall=y\n");
  // With SHARE.EXE present in C:\DOS the new first line gives its full path instead of the bare
  // name.
  Write("DOS/SHARE.EXE", "x");
  host_.Expect("DOS SHARE is required", kYesNo, IDYES);
  host_.Expect("Your AUTOEXEC.BAT has been modified", kOk, IDOK);
  // The last line has no end; the rewrite adds CR LF to it.
  Write("AUTOEXEC.BAT", "ECHO last line without an end");
  EXPECT_EQ(AddShareToAutoexec(ctx_, nullptr), 1);
  EXPECT_EQ(Read("autoexec.bat"), "C:\\DOS\\SHARE.EXE\r\nECHO last line without an end\r\n");
}

TEST_F(StartupEditTest, ShareIsAskedOnlyForAYesWithSharingMissing) {
  struct Case {
    const char* script;
    int sharing;
  };
  // The cases are no section, N, a word that merely contains a "y", and Y with sharing already
  // present. Only a value that starts with y asks for SHARE, and even then only if the probe finds
  // none.
  for (Case c : {Case{"", 0}, Case{"[share]\ninstall=N\n", 0}, Case{"[share]\ninstall=only\n", 0},
                 Case{"[share]\ninstall=Y\n", 1}}) {
    Script(c.script);
    // The probe holds the loop's c by reference, so it is valid only within this pass and is set
    // anew in the next.
    ctx_.probeShare = [&] { return c.sharing; };
    EXPECT_EQ(AddShareToAutoexec(ctx_, nullptr), 0) << c.script;
  }
  EXPECT_TRUE(host_.asked.empty());
}

TEST_F(StartupEditTest, NoAnswerLeavesAutoexecAlone) {
  Script("[share]\ninstall=Y\n");
  Write("AUTOEXEC.BAT", "PROMPT $P$G\r\n");
  host_.Expect("DOS SHARE is required", kYesNo, IDNO);
  EXPECT_EQ(AddShareToAutoexec(ctx_, nullptr), 0);
  EXPECT_EQ(Read("AUTOEXEC.BAT"), "PROMPT $P$G\r\n");
  // The backup is made only once the user has agreed, so a refusal leaves no trace.
  EXPECT_FALSE(Exists("autoexec.zlp"));
}

TEST_F(StartupEditTest, RealProbeFindsFileSharingAndLeavesNoFile) {
  EXPECT_EQ(ProbeShare(), 1);
  // The probe has to clean up its own temporary file; anything left would stay in the user's TEMP
  // directory.
  EXPECT_TRUE(std::filesystem::is_empty(C("WINDOWS/TEMP")));
}

// One CONFIG.SYS edit: the text before, the user's answer, the text expected after, and whether
// the backup stays.
struct ConfigCase {
  const char* name;
  std::string before;
  int answer;  // 0: no prompt expected
  std::string after;
  bool backupKept;
};

// GoogleTest finds this by its name and prints the case's name on a failure instead of the raw
// bytes of the struct.
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

class ConfigSysCases : public StartupEditTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigSysCases, DriverLinesAreKeptDroppedOrAdded) {
  const ConfigCase& c = GetParam();
  Script("[configsys]\n1=zelpkw.sys\n");
  Write("CONFIG.SYS", c.before);
  if (c.answer) host_.Expect("ZELPKW.SYS should be added to your config.sys.", kYesNo, c.answer);
  // The message about the change follows a yes only. After a no, stale lines may still be dropped,
  // but nothing is said about it.
  if (c.answer == IDYES)
    host_.Expect("Your CONFIG.SYS has been modified to contain ZELPKW.SYS", kOk, IDOK);
  AddDevicesToConfigSys(ctx_, nullptr);
  EXPECT_EQ(Read("config.sys"), c.after);
  EXPECT_EQ(Exists("config.zlp"), c.backupKept);
  if (c.backupKept) {
    EXPECT_EQ(Read("config.zlp"), c.before);
  }
}

const std::string kDevice = "DEVICE=C:\\WINDOWS\\SYSTEM\\ZELPKW.SYS\r\n";

// A driver line naming another directory is stale and dropped; the wanted line is found whatever
// its case or trailing options, and REM lines are left alone. In the second case the D: line goes,
// so the file changed and the backup stays without any prompt. Losing just the end-of-file
// character counts as no change, and the backup is deleted. An empty file gets neither a prompt
// nor a line, but its backup stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigSysCases,
    ::testing::Values(
        ConfigCase{"StaleLineDroppedAndNewLineAppended",
                   "DEVICE=C:\\OLD\\ZELPKW.SYS\r\nFILES=30\r\n", IDYES, "FILES=30\r\n" + kDevice,
                   true},
        ConfigCase{"PresentInOtherCaseNoPrompt",
                   "device=c:\\windows\\system\\zelpkw.sys /x\r\nDEVICE=D:\\ZELPKW.SYS\r\n", 0,
                   "device=c:\\windows\\system\\zelpkw.sys /x\r\n", true},
        ConfigCase{"RemLinesAreKept", "REM DEVICE=C:\\OLD\\ZELPKW.SYS\r\n" + kDevice, 0,
                   "REM DEVICE=C:\\OLD\\ZELPKW.SYS\r\n" + kDevice, false},
        ConfigCase{"NoAnswerStillDropsStaleLines", "DEVICE=C:\\OLD\\zelpkw.sys\r\nBUFFERS=20", IDNO,
                   "BUFFERS=20\r\n", true},
        ConfigCase{"NothingChangedDeletesTheBackup", kDevice + "\x1a", 0, kDevice, false},
        ConfigCase{"EmptyFileStaysEmptyWithItsBackup", "", 0, "", true},
        ConfigCase{"LongLinesStayWhole", std::string(400, 'S') + "\r\n", IDYES,
                   std::string(400, 'S') + "\r\n" + kDevice, true}));

// A rewritten start-up file keeps the mode it had, whatever the umask: a file only its owner may
// read stays so, and one the group may edit stays editable.
TEST_F(StartupEditTest, RewrittenStartupFilesKeepTheirOwnMode) {
  // With this mask a newly created file could not get group write: 0664 would come out as 0644.
  // The mode must therefore be set expressly. The mask belongs to the whole process, so the old
  // one is put back at the end.
  const mode_t savedMask = umask(022);
  Script("[share]\ninstall=Yes\n[configsys]\n1=zelpkw.sys\n");
  for (mode_t mode : {mode_t(0600), mode_t(0664)}) {
    // Both files are written afresh in each pass, because the pass before left them edited.
    Write("autoexec.bat", "PATH C:\\\r\n");
    Write("config.sys", "FILES=30\r\n");
    ASSERT_EQ(chmod(C("autoexec.bat").c_str(), mode), 0);
    ASSERT_EQ(chmod(C("config.sys").c_str(), mode), 0);
    host_.Expect("DOS SHARE is required and is not detected.", kYesNo, IDYES);
    host_.Expect("Your AUTOEXEC.BAT has been modified to load SHARE", kOk, IDOK);
    host_.Expect("ZELPKW.SYS should be added to your config.sys.", kYesNo, IDYES);
    host_.Expect("Your CONFIG.SYS has been modified to contain ZELPKW.SYS", kOk, IDOK);
    ASSERT_EQ(AddShareToAutoexec(ctx_, nullptr), 1);
    AddDevicesToConfigSys(ctx_, nullptr);
    for (const char* file : {"autoexec.bat", "config.sys"}) {
      struct stat st;
      ASSERT_EQ(stat(C(file).c_str(), &st), 0) << file;
      // The mask drops the file type bits of st_mode and leaves the permission bits to compare.
      EXPECT_EQ(st.st_mode & 07777, mode) << file;
    }
    EXPECT_NE(Read("config.sys").find("ZELPKW.SYS"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so this tests that
    // SHARE.EXE is the first thing in the file.
    EXPECT_EQ(Read("autoexec.bat").rfind("SHARE.EXE", 0), 0u);
  }
  umask(savedMask);
}

TEST_F(StartupEditTest, MissingConfigSysGivesUpAtTheNextMissingDrive) {
  Script("[configsys]\n1=zelpkw.sys\n");
  LinkDrive('d');
  host_.Expect("Could not find CONFIG.SYS", kOk, IDOK);  // C: and D: without it, E: missing
  AddDevicesToConfigSys(ctx_, nullptr);
  EXPECT_FALSE(Exists("config.sys"));
}

TEST_F(StartupEditTest, MissingConfigSysIsCreatedOnTheLastFixedDriveNeverOnTheHostRoot) {
  Script("[configsys]\n1=zelpkw.sys\n");
  std::string y;
  // With C: and these links, the fixed drives run without a gap up to Y:. The search does not stop
  // at a missing drive and comes to the end, just before Z:, which is the host's root.
  for (char letter = 'd'; letter <= 'y'; ++letter) y = LinkDrive(letter);
  // No question comes before this message: a file that has to be created gets the line without
  // asking.
  host_.Expect("Your CONFIG.SYS has been modified to contain ZELPKW.SYS", kOk, IDOK);
  AddDevicesToConfigSys(ctx_, nullptr);
  EXPECT_EQ(zelp::testing::ReadHostFile(y + "/config.sys"), kDevice);
  EXPECT_EQ(ctx_.state.config.file, "Y:\\config.sys");
}

// Two drivers edit CONFIG.SYS twice, and message 58 said the user's file was saved as CONFIG.ZLP:
// whatever the second edit does, CONFIG.ZLP is still the user's own file.
TEST_F(StartupEditTest, TwoEntriesEditTwiceAndTheBackupStaysTheUsersOwnFile) {
  // These are the lines expected for the two script entries, in the order in which the script
  // lists them.
  const std::string kw = "DEVICE=C:\\ZELP\\ZELPKW.SYS\r\n", vx = "DEVICE=C:\\ZELP\\ZELPVX.386\r\n";
  struct Case {
    const char* name;
    std::string before;
    std::vector<int> answers;  // to message 60, in order
    std::string after;
    bool backupKept;
  };
  // A line already there stays where it is, and a new one goes to the end: in the second case
  // ZELPVX.386 is present, so one yes puts ZELPKW.SYS after it. If neither line has to be added
  // the file is unchanged and no backup remains.
  const Case cases[] = {
      {"BothAdded", "FILES=30\r\n", {IDYES, IDYES}, "FILES=30\r\n" + kw + vx, true},
      {"SecondAlreadyThere", "FILES=30\r\n" + vx, {IDYES}, "FILES=30\r\n" + vx + kw, true},
      {"SecondRefused", "FILES=30\r\n", {IDYES, IDNO}, "FILES=30\r\n" + kw, true},
      {"FirstAlreadyThere", kw + "FILES=30\r\n", {IDYES}, kw + "FILES=30\r\n" + vx, true},
      {"NeitherAdded", kw + vx, {}, kw + vx, false},
  };
  Script("[configsys]\n1=zelpkw.sys\n2=zelpvx.386\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The mark that a backup has been kept lasts for a whole run, so that the second edit does not
    // overwrite the user's file with the result of the first. It must not carry over into the next
    // case.
    ctx_.state.configBackupKept.clear();  // a new run
    // The directory ends in a backslash here, and the expected lines show that it is not doubled.
    ctx_.state.sharedDirectory = "C:\\ZELP\\";
    Write("config.sys", c.before);
    std::filesystem::remove(C("config.zlp"));
    for (int answer : c.answers) {
      // The question names ZELPKW.SYS for either entry, so the same words also match the prompt
      // for zelpvx.386.
      host_.Expect("ZELPKW.SYS should be added", kYesNo, answer);
      if (answer == IDYES)
        host_.Expect("Your CONFIG.SYS has been modified to contain ZELPKW.SYS", kOk, IDOK);
    }
    AddDevicesToConfigSys(ctx_, nullptr);
    EXPECT_EQ(Read("config.sys"), c.after);
    ASSERT_EQ(Exists("config.zlp"), c.backupKept);
    if (c.backupKept) {
      EXPECT_EQ(Read("config.zlp"), c.before);
    }
  }
}

TEST_F(StartupEditTest, FullDiskDuringTheRewritePutsTheOldFileBack) {
  Write("CONFIG.SYS", "FILES=30\r\n");
  StartupFilePair pair{"C:\\CONFIG.SYS", "C:\\CONFIG.ZLP"};
  StartupFileRewrite rewrite(pair);
  ASSERT_TRUE(rewrite.Begin());
  std::string line;
  ASSERT_TRUE(rewrite.ReadLine(line));
  // Declared outside the block because the limit has to end before the result is checked.
  bool whole;
  {
    // A limit on the size of files stands in for a full disk: writes beyond 4096 bytes do not
    // succeed.
    zelp::testing::FileSizeLimit full(4096);
    ASSERT_TRUE(full.Set());
    // 65536 bytes go well past the limit. WriteLine's result is not looked at here; Finish is the
    // one that reports the loss.
    rewrite.WriteLine(std::string(64 * 1024, 'x'));
    whole = rewrite.Finish();
  }
  EXPECT_FALSE(whole);
  EXPECT_EQ(Read("CONFIG.SYS"), "FILES=30\r\n");
  // The backup was only a step of the rewrite. Once the old file is back in its place, none is
  // left behind.
  EXPECT_FALSE(Exists("CONFIG.ZLP"));
}

TEST_F(StartupEditTest, FileManagerIsLeftAloneWithoutAnAddOn) {
  RefreshFileManagerAddOns(ctx_);
  EXPECT_EQ(host_.reloads, 0);
}

TEST_F(StartupEditTest, AddOnIsUnloadedAndWrittenBack) {
  // The add-on is entered in File Manager's own settings, which is what makes the refresh act.
  Write("WINDOWS/WINFILE.INI", "[AddOns]\nZelpLaunch=C:\\ZELP\\ZELPFM.DLL\n");
  RefreshFileManagerAddOns(ctx_);
  // One reload takes place, and the entry must be back afterwards with the same value, or File
  // Manager would lose the add-on at its next start.
  EXPECT_EQ(host_.reloads, 1);
  char value[260];
  GetPrivateProfileString("AddOns", "ZelpLaunch", "", value, 260, "WINFILE.INI");
  EXPECT_STREQ(value, "C:\\ZELP\\ZELPFM.DLL");
}

}  // namespace
}  // namespace zelp::installer::testing
