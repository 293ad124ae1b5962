// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/winhelp.h"

#include <gtest/gtest.h>

#include "fakechannelviewer.h"
#include "helpsandbox.h"
#include "platform/help/helpchannel.h"

namespace zelp {
namespace {

using testing::FakeChannelViewer;
using testing::HelpSandbox;

// Runs WinHelp against a sandbox with its own program directory, Windows directory and PATH.
// InstallViewer puts a script named zelphelp in a directory; when started, it writes its arguments
// to the Record file, which the tests wait for and compare. A missing Record file stands for no
// viewer started. FakeChannelViewer plays a viewer that is already running and receives the
// request over the channel instead.
class WinHelpTest : public ::testing::Test {
 protected:
  void InstallViewer(const std::string& dir) {
    HelpSandbox::WriteRecordingViewer(dir + "/zelphelp", Record());
  }
  std::string Record() const { return box_.Root() + "/viewer-args"; }
  std::string Program(const std::string& name) const { return box_.ProgramDir() + "/" + name; }
  HelpSandbox box_;
};

TEST_F(WinHelpTest, BareNameIsFoundInProgramThenWindowsDirectoryThenPath) {
  std::string windows = DosToHostPath(GetWindowsDirectory());
  std::string pathDir = box_.Root() + "/bin";
  HelpSandbox::WriteFile(Program("zelpdial.hlp"), "p");
  // Same name as the file in the program directory apart from case, so the first check below also
  // proves which directory wins.
  HelpSandbox::WriteFile(windows + "/ZelpDial.Hlp", "w");
  HelpSandbox::WriteFile(windows + "/WINONLY.HLP", "w");
  HelpSandbox::WriteFile(pathDir + "/pathonly.hlp", "b");
  ::setenv("PATH", ("relative:" + pathDir).c_str(), 1);
  // The result has the spelling found on disk, not the one asked for.
  EXPECT_EQ(ResolveHelpFile("ZELPDIAL.HLP"), Program("zelpdial.hlp"));
  EXPECT_EQ(ResolveHelpFile("winonly.hlp"), windows + "/WINONLY.HLP");
  EXPECT_EQ(ResolveHelpFile("PATHONLY.HLP"), pathDir + "/pathonly.hlp");
  // Found nowhere, so the name keeps the caller's spelling and is placed in the program's
  // directory.
  EXPECT_EQ(ResolveHelpFile("NOWHERE.HLP"), Program("NOWHERE.HLP"));
  EXPECT_EQ(ResolveHelpFile(GetWindowsDirectory() + "\\winonly.hlp"), windows + "/WINONLY.HLP");
}

TEST_F(WinHelpTest, EachCommandBecomesTheViewersRequest) {
  InstallViewer(box_.ProgramDir());
  HelpSandbox::WriteFile(Program("ZELPDIAL.HLP"), "<p data-context=\"0\">x</p>");
  std::string file = CanonicalHelpPath(Program("ZELPDIAL.HLP"));
  struct Case {
    unsigned command;
    uint32_t data;
    const char* key;
    std::string args;
  };
  const Case cases[] = {
      {HELP_INDEX, 0, nullptr, "--index\n"},
      {HELP_CONTEXT, 2020, nullptr, "--context\n2020\n"},
      {HELP_PARTIALKEY, 0, nullptr, "--partial-key\n\n"},
      {HELP_PARTIALKEY, 0, "area codes", "--partial-key\narea codes\n"},
      {HELP_HELPONHELP, 0, nullptr, "--help-on-help\n"},
  };
  for (const Case& c : cases) {
    // Without this, AwaitFile could return the arguments recorded for the previous case.
    std::filesystem::remove(Record());
    EXPECT_TRUE(WinHelp("ZELPDIAL.HLP", c.command, c.data, c.key)) << c.command;
    // WinHelp returns before the viewer has written anything, so the record is awaited. An empty
    // keyword shows up as an empty line of its own.
    EXPECT_EQ(HelpSandbox::AwaitFile(Record()), c.args + "--\n" + file + "\n") << c.command;
  }
}

TEST_F(WinHelpTest, AMissingFileStillGoesToTheViewerWhichReportsIt) {
  InstallViewer(box_.ProgramDir());
  EXPECT_TRUE(WinHelp("ZELPNEWS.HLP", HELP_INDEX, 0));
  EXPECT_EQ(HelpSandbox::AwaitFile(Record()), "--index\n--\n" + Program("ZELPNEWS.HLP") + "\n");
}

TEST_F(WinHelpTest, TheViewerOnPathServesWhenNoneIsNextToTheProgram) {
  InstallViewer(box_.Root() + "/bin");
  // The sandbox starts with an empty PATH, so the viewer in bin cannot be found yet.
  EXPECT_FALSE(WinHelp("ZELPDIAL.HLP", HELP_INDEX, 0));
  ::setenv("PATH", (box_.Root() + "/bin").c_str(), 1);
  EXPECT_EQ(FindHelpViewer(), box_.Root() + "/bin/zelphelp");
  EXPECT_TRUE(WinHelp("ZELPDIAL.HLP", HELP_INDEX, 0));
  EXPECT_FALSE(HelpSandbox::AwaitFile(Record()).empty());
}

TEST_F(WinHelpTest, UnknownCommandsAndEmptyNamesAreRefused) {
  // A viewer is installed so that the refusals below cannot come from a missing one.
  InstallViewer(box_.ProgramDir());
  EXPECT_FALSE(WinHelp("ZELPDIAL.HLP", 0x0009, 0));
  EXPECT_FALSE(WinHelp("", HELP_INDEX, 0));
  EXPECT_FALSE(WinHelp(nullptr, HELP_INDEX, 0));
  EXPECT_FALSE(std::filesystem::exists(Record()));
}

TEST_F(WinHelpTest, ARunningViewerOfTheFileIsToldInsteadOfStartingAnother) {
  InstallViewer(box_.ProgramDir());
  HelpSandbox::WriteFile(Program("ZELPDIAL.HLP"), "x");
  FakeChannelViewer running(CanonicalHelpPath(Program("ZELPDIAL.HLP")), true);
  ASSERT_TRUE(running.ok());
  // The lower-case name resolves to the same canonical path the fake viewer was given, so the
  // request reaches its channel.
  EXPECT_TRUE(WinHelp("zelpdial.hlp", HELP_CONTEXT, 3030));
  EXPECT_EQ(running.received(), EncodeHelpMessage({HelpAction::Context, 3030, ""}));
  EXPECT_FALSE(std::filesystem::exists(Record()));
}

TEST_F(WinHelpTest, QuitWithoutAViewerStartsNothing) {
  InstallViewer(box_.ProgramDir());
  // Quit succeeds when there is nothing to close, although a viewer could have been started.
  EXPECT_TRUE(WinHelp("ZELPDIAL.HLP", HELP_QUIT, 0));
  EXPECT_FALSE(std::filesystem::exists(Record()));
}

TEST_F(WinHelpTest, NoViewerAnywhereIsAFailure) {
  EXPECT_EQ(FindHelpViewer(), "");
  EXPECT_FALSE(WinHelp("ZELPDIAL.HLP", HELP_INDEX, 0));
}

}  // namespace
}  // namespace zelp
