// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The destination DLG_WELCOME offers and the form a typed one takes.
#include "installer/engine/destination.h"
#include "installer/engine/tests/installer_fixture.h"

namespace zelp::installer::testing {
namespace {

// Checks how a destination is offered, how a typed one is normalized and how CreateDestination
// acts on the result. The offer cases write an install script, in one case a ZELPAPPS.INI as well,
// and read back the OfferedDestination; a recorded directory wins over the script's path, and
// without either the Windows directory is offered. The creation cases set
// state.destinationDirectory first, because that is the directory CreateDestination works on.
class DestinationChoiceTest : public InstallerTest {};

const std::string kRecords = "[inifile]\n1=ZELPAPPS.INI\n[whereinini]\n1=ZELP Dialer\n2=ZELP Fax\n";

TEST_F(DestinationChoiceTest, WithoutRecordsTheScriptPathThenTheWindowsDirectory) {
  Script(kRecords + "[install]\npath=C:\\ZELP\\\n");
  EXPECT_EQ(OfferDestination(ctx_).directory, "C:\\ZELP");
  EXPECT_FALSE(OfferDestination(ctx_).previouslyInstalled);
  Script(kRecords);
  EXPECT_EQ(OfferDestination(ctx_).directory, GetWindowsDirectory());
}

TEST_F(DestinationChoiceTest, NetworkUserGetsTheSystemDirectory) {
  Script(kRecords + "[network]\nuser=1\n[install]\npath=C:\\ZELP\n");
  EXPECT_EQ(OfferDestination(ctx_).directory, GetSystemDirectory());
}

// Product 1 has no record and product 2 has just its Help value, yet that is enough to set
// previouslyInstalled and to win over the script's path.
TEST_F(DestinationChoiceTest, RecordedHelpDirectoryAloneIsThePreviousDestination) {
  Script(kRecords + "[install]\npath=C:\\ZELP\n");
  Write("WINDOWS/ZELPAPPS.INI", "[ZELP Fax]\nHelp=D:\\FAX\\\n");
  OfferedDestination offered = OfferDestination(ctx_);
  EXPECT_EQ(offered.directory, "D:\\FAX");
  EXPECT_TRUE(offered.previouslyInstalled);
}

// One final backslash is removed, not a run of them, so a path ending in two keeps one. A drive
// root keeps its backslash, since D: alone would not name the root.
TEST(NormalizeDestination, UpperCaseWithoutSpacesOrFinalBackslash) {
  EXPECT_EQ(NormalizeDestination("c:\\my zelp\\"), "C:\\MYZELP");
  EXPECT_EQ(NormalizeDestination("d:\\"), "D:\\");
  EXPECT_EQ(NormalizeDestination("c:\\zelp\\\\"), "C:\\ZELP\\");
}

TEST_F(DestinationChoiceTest, SubdirectoriesAreCreatedInsideTheDestination) {
  // Number 3 is missing, so the list ends at HELP and the entry numbered 4 is not reached.
  Script("[SubDirectories]\n1=DATA\n2=HELP\n4=NEVER\n");
  ctx_.state.destinationDirectory = "C:\\ZELP";
  EXPECT_EQ(CreateDestination(ctx_, nullptr), 1);
  EXPECT_TRUE(std::filesystem::is_directory(C("ZELP/DATA")));
  EXPECT_TRUE(std::filesystem::is_directory(C("ZELP/HELP")));
  EXPECT_FALSE(Exists("ZELP/NEVER"));
}

TEST_F(DestinationChoiceTest, DestinationThatCannotBeCreatedStops) {
  Write("ZELP", "a file in the way");
  ctx_.state.destinationDirectory = "C:\\ZELP\\SUB";
  host_.Expect("Cannot create directory.", MB_OK | kTask, IDOK);
  EXPECT_EQ(CreateDestination(ctx_, nullptr), 0);
}

}  // namespace
}  // namespace zelp::installer::testing
