// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// WIN.INI load=: adding and removing the product's program, and the login start that follows it.
#include "installer/engine/loadline.h"

#include <sys/stat.h>

#include "installer/engine/loadautostart.h"
#include "installer/engine/tests/installer_fixture.h"
#include "platform/profile.h"
#include "platform/testing/smalltmpfs.h"

namespace zelp::installer::testing {
namespace {

// Checks how the product's program gets onto the load= value of [windows] in WIN.INI and off it
// again, and how the login start file at LoadAutostartPath() is made and deleted along with that
// value. The fixture tests write the script, set the line where one is needed, queue the expected
// prompts on host_, then make the change and read the outcome through Load() and Autostart().
// RemoveLoadWord and AutostartExec work on plain strings and are checked by themselves.
constexpr unsigned kYesNo = MB_YESNO | kTask;

class LoadLineTest : public InstallerTest {
 protected:
  std::string Load() {
    char value[1024];
    GetProfileString("windows", "load", "", value, sizeof value);
    return value;
  }
  std::string Autostart() { return zelp::testing::ReadHostFile(LoadAutostartPath()); }
};

TEST_F(LoadLineTest, YesAppendsTheProgramInTheDestination) {
  Script("[load]\ninstall=zelpdial.exe\n");
  WriteProfileString("windows", "load", "clock.exe");
  host_.Expect("Would you like to have ZELP Dialer automatically started when you log in?", kYesNo,
               IDYES);
  AddToLoadLine(ctx_, nullptr);
  // The script gives a bare name; the destination directory is put before it, and one blank parts
  // it from what was there.
  EXPECT_EQ(Load(), "clock.exe C:\\ZELP\\zelpdial.exe");
}

TEST_F(LoadLineTest, ProgramAlreadyOnTheLineOrNoneInTheScriptAsksNothing) {
  Script("");
  AddToLoadLine(ctx_, nullptr);
  Script("[load]\ninstall=zelpdial.exe\n");
  // The program counts as present by its file name, whatever its directory or case, so
  // C:\ZELP\zelpdial.exe is not added beside it.
  WriteProfileString("windows", "load", "D:\\OTHER\\ZELPDIAL.EXE");
  AddToLoadLine(ctx_, nullptr);
  EXPECT_EQ(Load(), "D:\\OTHER\\ZELPDIAL.EXE");
}

TEST_F(LoadLineTest, NoAnswerLeavesTheLine) {
  Script("[load]\ninstall=zelpdial.exe\n");
  host_.Expect("automatically started", kYesNo, IDNO);
  AddToLoadLine(ctx_, nullptr);
  EXPECT_EQ(Load(), "");
}

// WIN.INI on a full disk: the user is told, and the login start does not name a program the
// line does not hold.
TEST_F(LoadLineTest, LineThatCannotBeWrittenIsSaidAndNoLoginStartIsMade) {
  Script("[load]\ninstall=zelpdial.exe\n");
  // The program is there, so the absent login start comes from the failed write and not from a
  // missing file.
  Write("ZELP/zelpdial.exe", "#!/bin/sh\n");
  zelp::testing::SmallTmpfs disk(C("WINDOWS"), 64);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  disk.Fill();
  host_.Expect("automatically started", kYesNo, IDYES);
  host_.Expect("The settings could not be saved to C:\\WINDOWS\\WIN.INI.",
               MB_ICONEXCLAMATION | MB_OK | kTask, IDOK);
  AddToLoadLine(ctx_, nullptr);
  EXPECT_EQ(Load(), "");
  EXPECT_FALSE(std::filesystem::exists(LoadAutostartPath()));
}

TEST(RemoveLoadWord, TakesOutTheWordHoldingTheProgram) {
  struct Case {
    const char* value;
    const char* expected;
  };
  // The word that holds the name goes together with the blanks after it, so a last word leaves the
  // blank before it: "CLOCK.EXE ". The name is matched anywhere in a word and only the first match
  // goes, which is why MYZELPDIAL.EXE.BAK is taken out and the later path stays.
  constexpr Case kCases[] = {
      {"CLOCK.EXE C:\\ZELP\\ZELPDIAL.EXE NOTEPAD.EXE", "CLOCK.EXE NOTEPAD.EXE"},
      {"C:\\ZELP\\ZELPDIAL.EXE   CLOCK.EXE", "CLOCK.EXE"},
      {"CLOCK.EXE C:\\ZELP\\ZELPDIAL.EXE", "CLOCK.EXE "},
      {"MYZELPDIAL.EXE.BAK C:\\ZELP\\ZELPDIAL.EXE", "C:\\ZELP\\ZELPDIAL.EXE"},
      {"CLOCK.EXE", "CLOCK.EXE"},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(RemoveLoadWord(c.value, "ZELPDIAL.EXE"), c.expected) << c.value;
}

TEST_F(LoadLineTest, RemovalWritesTheRestInUpperCase) {
  Script("[load]\ninstall=zelpdial.exe\n");
  WriteProfileString("windows", "load", "clock.exe c:\\zelp\\zelpdial.exe notepad.exe");
  RemoveFromLoadLine(ctx_);
  EXPECT_EQ(Load(), "CLOCK.EXE NOTEPAD.EXE");
}

TEST_F(LoadLineTest, LoginStartFollowsTheLine) {
  Script("[load]\ninstall=zelpdial.exe\n");
  Write("ZELP/zelpdial.exe", "#!/bin/sh\n");
  // The bare clock.exe of the line is found in the Windows directory. nothere.exe exists nowhere
  // and is left out of the entry.
  Write("WINDOWS/CLOCK.EXE", "x");
  WriteProfileString("windows", "load", "clock.exe nothere.exe");
  host_.Expect("automatically started", kYesNo, IDYES);
  AddToLoadLine(ctx_, nullptr);
  std::string entry = Autostart();
  EXPECT_NE(entry.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  EXPECT_NE(entry.find(C("WINDOWS/CLOCK.EXE")), std::string::npos);
  EXPECT_NE(entry.find(C("ZELP/zelpdial.exe")), std::string::npos);
  EXPECT_EQ(entry.find("nothere"), std::string::npos);
  // The entry is validated only on machines that have the tool.
  if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
    EXPECT_EQ(std::system(("desktop-file-validate '" + LoadAutostartPath() + "'").c_str()), 0);
  }
  // The product's program is now the only word, so removal empties the line and the login start
  // file goes with it.
  WriteProfileString("windows", "load", "c:\\zelp\\zelpdial.exe");
  RemoveFromLoadLine(ctx_);
  EXPECT_FALSE(std::filesystem::exists(LoadAutostartPath()));
}

TEST(AutostartExec, QuotesPathsForTheShellAndTheEntry) {
  // The shell form of the quote is '\'' and its one backslash becomes four: doubled inside the
  // quoted Exec argument and doubled again for the entry's string value. The dollar sign gets one
  // backslash for the argument, which the entry doubles to two.
  EXPECT_EQ(AutostartExec({"/r/it's $x"}, "/r"),
            "sh -c \"export ZELP_ROOT='/r'; '/r/it'\\\\\\\\''s \\\\$x' &\"");
  // A percent sign starts a field code in Exec, so a literal one is doubled.
  EXPECT_EQ(AutostartExec({"/a%b"}, "/r"), "sh -c \"export ZELP_ROOT='/r'; '/a%%b' &\"");
}

}  // namespace
}  // namespace zelp::installer::testing
