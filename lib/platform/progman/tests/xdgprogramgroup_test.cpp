// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program group on the freedesktop menu: what CreateGroup and AddItem write, what
// DeleteGroup takes away, and that the entries pass the desktop's validator.
#include "platform/progman/xdgprogramgroup.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/dospath.h"
#include "platform/progman/desktopentry.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

// Gives each test its own root with the XDG directories inside it, so that the entries stay out of
// the user's real menu. The static path functions of XdgProgramGroups then tell the tests where to
// look for what Execute wrote.
class XdgProgramGroupTest : public ::testing::Test {
 protected:
  XdgProgramGroupTest() {
    // The members are constructed before this body runs, so groups_ already exists when the
    // variables change. The tests therefore need it to look the directories up when a command is
    // executed.
    setenv("XDG_CONFIG_HOME", (root_.path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_.path() + "/data").c_str(), 1);
  }
  // The host side of a DOS path: C("ZELP/readme.txt") is the file the commands call
  // C:\ZELP\readme.txt.
  std::string C(const std::string& rel) const { return root_.DriveC() + "/" + rel; }
  void Write(const std::string& rel, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(C(rel)).parent_path());
    zelp::testing::WriteHostFile(C(rel), bytes);
  }
  // Declared before groups_, so it is made first and destroyed last.
  zelp::testing::TempRoot root_;
  static bool Validates(const std::string& path) {
    // Without the validator installed every entry counts as valid, so the tests also pass on a
    // machine that lacks it.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0) return true;
    return std::system(("desktop-file-validate '" + path + "'").c_str()) == 0;
  }
  XdgProgramGroups groups_;
};

// Items are numbered from 1 in the order they were added, and ItemPath finds them by group name
// and number.
TEST_F(XdgProgramGroupTest, GroupIsASubmenuWithOneEntryPerItem) {
  Write("ZELP/zelpdial.exe", "#!/bin/sh\n");
  chmod(C("ZELP/zelpdial.exe").c_str(), 0755);
  Write("ZELP/readme.txt", "read me");
  ASSERT_TRUE(groups_.Execute("[CreateGroup(ZELP & Co)]"));
  ASSERT_TRUE(groups_.Execute("[AddItem(NOTEPAD.EXE C:\\ZELP\\readme.txt, Readme)]"));
  ASSERT_TRUE(groups_.Execute("[AddItem(C:\\ZELP\\zelpdial.exe, ZELP Dialer)]"));
  std::string menu = zelp::testing::ReadHostFile(XdgProgramGroups::MenuPath("ZELP & Co"));
  // The menu file is XML, so the ampersand of the group name has to be written as an entity.
  EXPECT_NE(menu.find("<Name>ZELP &amp; Co</Name>"), std::string::npos);
  // In file names the group is lower-cased and " & " shrinks to one hyphen; the category further
  // down has an underscore in the same place.
  EXPECT_NE(menu.find("<Directory>zelp-zelp-co.directory</Directory>"), std::string::npos);
  std::string readme = zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP & Co", 1));
  EXPECT_NE(readme.find("Name=Readme\n"), std::string::npos);
  // NOTEPAD.EXE is dropped from the command: the item opens the document itself with the desktop's
  // handler.
  EXPECT_NE(readme.find("Exec=xdg-open " + C("ZELP/readme.txt") + "\n"), std::string::npos);
  std::string dialer = zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP & Co", 2));
  EXPECT_NE(
      dialer.find("Exec=env ZELP_ROOT=" + root_.path() + " " + C("ZELP/zelpdial.exe") + " %u\n"),
      std::string::npos)
      << dialer;
  EXPECT_NE(dialer.find("Categories=X-Zelp-Group-zelp_co;\n"), std::string::npos);
  EXPECT_TRUE(Validates(XdgProgramGroups::ItemPath("ZELP & Co", 1)));
  EXPECT_TRUE(Validates(XdgProgramGroups::ItemPath("ZELP & Co", 2)));
  EXPECT_TRUE(Validates(XdgProgramGroups::DirectoryEntryPath("ZELP & Co")));
}

// The second group is there to show that the delete takes only the files of the group it names.
TEST_F(XdgProgramGroupTest, DeleteGroupRemovesEverythingItMade) {
  groups_.Execute("[CreateGroup(ZELP)]");
  groups_.Execute("[AddItem(C:\\ZELP\\zelpdial.hlp)]");
  groups_.Execute("[CreateGroup(Other)]");
  groups_.Execute("[AddItem(C:\\OTHER\\x.txt)]");
  EXPECT_TRUE(groups_.Execute("[DeleteGroup(ZELP)]"));
  EXPECT_FALSE(std::filesystem::exists(XdgProgramGroups::MenuPath("ZELP")));
  EXPECT_FALSE(std::filesystem::exists(XdgProgramGroups::DirectoryEntryPath("ZELP")));
  EXPECT_FALSE(std::filesystem::exists(XdgProgramGroups::ItemPath("ZELP", 1)));
  EXPECT_TRUE(std::filesystem::exists(XdgProgramGroups::ItemPath("Other", 1)));
  EXPECT_FALSE(groups_.Execute("[DeleteGroup(ZELP)]"));  // no such group: rejected, harmless
}

// With no second argument the name is the file's own, without directory and extension:
// C:\ZELP\zelpcfg.exe gives zelpcfg.
TEST_F(XdgProgramGroupTest, ItemWithoutNameIsNamedAfterItsFile) {
  groups_.Execute("[CreateGroup(ZELP)]");
  groups_.Execute("[AddItem(C:\\ZELP\\zelpcfg.exe)]");
  EXPECT_NE(
      zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP", 1)).find("Name=zelpcfg\n"),
      std::string::npos);
}

// The fixture's groups_ is new here, so AddItem has no group to go into and ShowGroup names one
// that does not exist. [CreateGroup()] is well formed for the parser; it is Execute that refuses
// it for its missing name.
TEST_F(XdgProgramGroupTest, UnknownOrMalformedCommandsAreRefused) {
  for (const char* c :
       {"", "[AddItem(C:\\A.EXE)]", "[ShowGroup(ZELP,1)]", "DeleteGroup(ZELP)", "[CreateGroup()]"})
    EXPECT_FALSE(groups_.Execute(c)) << c;
}

}  // namespace
}  // namespace zelp

namespace zelp {
namespace {

// Adds nothing to the fixture; it only gives the tests below a suite name of their own.
class XdgProgramGroupCommandsTest : public XdgProgramGroupTest {};

TEST_F(XdgProgramGroupCommandsTest, OneExecuteMayHoldSeveralCommandsWithQuotedArguments) {
  EXPECT_TRUE(groups_.Execute(
      "[CreateGroup(ZELP)] [AddItem(\"C:\\ZELP\\zelpdial.exe\",\"Dial, then talk\")]"));
  EXPECT_NE(zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP", 1))
                .find("Name=Dial, then talk\n"),
            std::string::npos);
  // The first command is complete and could have run alone. That the menu file still exists
  // afterwards shows that the whole string is parsed before anything is carried out.
  EXPECT_FALSE(groups_.Execute("[DeleteGroup(ZELP)][CreateGroup(ZELP"));  // malformed: nothing done
  EXPECT_TRUE(std::filesystem::exists(XdgProgramGroups::MenuPath("ZELP")));
}

// The second object shares no members with the first, so it has to find the group's items from
// what the first one left behind. Creating the group again makes it the target of AddItem, and the
// new item gets number 3 after a and b, which stay as they were.
TEST_F(XdgProgramGroupCommandsTest, CreatingAnExistingGroupKeepsItsItems) {
  groups_.Execute("[CreateGroup(ZELP)][AddItem(C:\\ZELP\\a.exe)][AddItem(C:\\ZELP\\b.exe)]");
  XdgProgramGroups later;  // another run of Program Manager
  ASSERT_TRUE(later.Execute("[CreateGroup(ZELP)][AddItem(C:\\ZELP\\c.exe)]"));
  EXPECT_NE(zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP", 1)).find("Name=a\n"),
            std::string::npos);
  EXPECT_NE(zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP", 3)).find("Name=c\n"),
            std::string::npos);
  // Accepted because the group exists; the same command is refused above where there is none.
  EXPECT_TRUE(later.Execute("[ShowGroup(ZELP,1)]"));
}

// Both groups' names begin with ZELP, so a delete that matched only the beginning of a name would
// take the items of ZELP Dialer as well.
TEST_F(XdgProgramGroupCommandsTest, DeletingAGroupLeavesAGroupWhoseNameItBegins) {
  groups_.Execute("[CreateGroup(ZELP Dialer)][AddItem(C:\\ZELP\\a.exe)]");
  groups_.Execute("[CreateGroup(ZELP)][AddItem(C:\\ZELP\\b.exe)]");
  EXPECT_TRUE(groups_.Execute("[DeleteGroup(ZELP)]"));
  EXPECT_FALSE(std::filesystem::exists(XdgProgramGroups::ItemPath("ZELP", 1)));
  EXPECT_TRUE(std::filesystem::exists(XdgProgramGroups::ItemPath("ZELP Dialer", 1)));
}

// The same help file is added twice, before and after a viewer appears in its directory. The
// opener is chosen when the item is added: item 1 goes to xdg-open, item 2 to the viewer.
TEST_F(XdgProgramGroupCommandsTest, HelpFileOpensInTheHelpViewerBesideIt) {
  std::filesystem::create_directories(root_.DriveC() + "/ZELP");
  zelp::testing::WriteHostFile(root_.DriveC() + "/ZELP/ZELPDIAL.HLP", "<html></html>");
  groups_.Execute("[CreateGroup(ZELP)][AddItem(C:\\ZELP\\ZELPDIAL.HLP, Help)]");
  EXPECT_NE(
      zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP", 1)).find("Exec=xdg-open "),
      std::string::npos)
      << "no viewer installed: the desktop's handler";
  zelp::testing::WriteHostFile(root_.DriveC() + "/ZELP/zelphelp", "#!/bin/sh\n");
  chmod((root_.DriveC() + "/ZELP/zelphelp").c_str(), 0755);
  groups_.Execute("[AddItem(C:\\ZELP\\ZELPDIAL.HLP, Help)]");
  std::string entry = zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP", 2));
  EXPECT_EQ(entry.find("xdg-open"), std::string::npos) << entry;
  EXPECT_NE(entry.find("/ZELP/zelphelp"), std::string::npos) << entry;
  EXPECT_TRUE(Validates(XdgProgramGroups::ItemPath("ZELP", 2)));
}

}  // namespace
}  // namespace zelp

namespace zelp {
namespace {

class XdgProgramGroupItemTest : public XdgProgramGroupTest {
 protected:
  // Puts an executable into the ZELP directory and returns its host path. It is a bare shell
  // script unless a file is given to copy over it; overwriting must be allowed because Write has
  // just made the target. The mode is set last, so it holds for either content.
  std::string Program(const std::string& name, const std::string& from = "") {
    std::string host = C("ZELP/" + name);
    Write("ZELP/" + name, "#!/bin/sh\n");
    if (!from.empty())
      std::filesystem::copy_file(from, host, std::filesystem::copy_options::overwrite_existing);
    chmod(host.c_str(), 0755);
    return host;
  }
  // Reads an entry of the group ZELP only, so tests using it must create their group under that
  // name.
  std::string Item(int n) {
    return zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP", n));
  }
};

// The dialer's item run as xdg-open runs it on a desktop it has no launcher of its own for (no
// GNOME, no KDE): the line is split at blanks and its words run as they are, so quoted words
// reached env with their quotes ("No such file or directory", exit 4) and the link was lost.
TEST_F(XdgProgramGroupItemTest, TheDialersItemOpensATelLinkThroughXdgOpenOnAnyDesktop) {
  if (std::system("command -v xdg-open >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xdg-utils is not installed";
  const std::string ran = root_.path() + "/ran";
  Write("ZELP/zelpdial", "#!/bin/sh\nprintf '%s\\n' \"$ZELP_ROOT\" \"$@\" > '" + ran + "'\n");
  chmod(C("ZELP/zelpdial").c_str(), 0755);
  ASSERT_TRUE(groups_.Execute("[CreateGroup(ZELP)][AddItem(C:\\ZELP\\zelpdial, ZELP Dialer)]"));
  // Makes the item the default handler for tel links. The list names an entry by its file name,
  // not by its path.
  zelp::testing::WriteHostFile(
      root_.path() + "/config/mimeapps.list",
      "[Default Applications]\nx-scheme-handler/tel=" +
          std::filesystem::path(XdgProgramGroups::ItemPath("ZELP", 1)).filename().string() + "\n");
  // Clearing the desktop variables leaves xdg-open with its generic way of opening a link. DISPLAY
  // is set so that it looks for a graphical handler, BROWSER=false makes a fallback to a browser
  // fail, and the data directory that does not exist leaves only the test's own entries to be
  // found.
  const std::string command =
      "env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u "
      "GNOME_DESKTOP_SESSION_ID -u XDG_SESSION_DESKTOP -u WAYLAND_DISPLAY DISPLAY=:99 "
      "BROWSER=false XDG_DATA_DIRS=/nonexistent xdg-open tel:555-1234 >/dev/null 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << Item(1);
  // The match is exact: the root, then the link as the single argument that %u became.
  EXPECT_EQ(zelp::testing::ReadHostFile(ran), root_.path() + "\ntel:555-1234\n") << Item(1);
}

// An argument is quoted only when the entry format asks for it.
TEST(QuoteExecArgument, QuotesOnlyWhatHoldsAReservedCharacter) {
  // The C++ literals add one more level of backslashes to those the function writes. For C:\x the
  // result holds four backslashes, written as eight here: quoting makes two of one, and the string
  // escape makes four of two.
  const std::pair<const char*, const char*> cases[] = {
      {"/usr/bin/zelpdial", "/usr/bin/zelpdial"},
      {"ZELP_ROOT=/tmp/zelp", "ZELP_ROOT=/tmp/zelp"},
      {"100%", "100%%"},
      {"/home/Ann Lee/zelpdial", "\"/home/Ann Lee/zelpdial\""},
      {"a$b`c\"d", "\"a\\\\$b\\\\`c\\\\\"d\""},
      {"C:\\x", "\"C:\\\\\\\\x\""},
      {"", "\"\""},
  };
  for (const auto& [argument, quoted] : cases) EXPECT_EQ(QuoteExecArgument(argument), quoted);
}

// Items carried no icon, and a dialer started from the menu of an install on another root read
// the default root's settings.
TEST_F(XdgProgramGroupItemTest, ItemsCarryTheirProgramsIconAndTheInstallsRoot) {
  // The first program is a copy of a fixture that carries an icon and the second a plain script
  // without one, so both the program's own icon and the generic one are tested.
  Program("zelpnews", ZELP_ICON_FIXTURE);
  Program("zelpcfg");
  Write("ZELP/readme.txt", "x");
  ASSERT_TRUE(groups_.Execute(
      "[CreateGroup(ZELP)][AddItem(C:\\ZELP\\zelpnews, ZELP News)]"
      "[AddItem(C:\\ZELP\\zelpcfg)][AddItem(NOTEPAD.EXE C:\\ZELP\\readme.txt, Readme)]"));
  std::string icon = XdgProgramGroups::IconBase("ZELP", 1) + ".svg";
  EXPECT_NE(Item(1).find("\nIcon=" + icon + "\n"), std::string::npos) << Item(1);
  // The icon file must hold the same bytes as the fixture's image.
  EXPECT_EQ(zelp::testing::ReadHostFile(icon),
            zelp::testing::ReadHostFile(ZELP_ICON_FIXTURE_IMAGE));
  EXPECT_NE(Item(1).find("Exec=env ZELP_ROOT=" + root_.path() + " " + C("ZELP/zelpnews") + "\n"),
            std::string::npos)
      << Item(1);
  EXPECT_NE(Item(2).find("\nIcon=application-x-executable\n"), std::string::npos) << Item(2);
  EXPECT_NE(Item(3).find("\nIcon=text-x-generic\n"), std::string::npos) << Item(3);
  // Only programs get the root in front of their command; xdg-open has no use for it.
  EXPECT_EQ(Item(3).find("ZELP_ROOT"), std::string::npos)
      << "the desktop's handler opens documents";
  for (int n : {1, 2, 3}) EXPECT_TRUE(Validates(XdgProgramGroups::ItemPath("ZELP", n))) << Item(n);
  EXPECT_TRUE(groups_.Execute("[DeleteGroup(ZELP)]"));
  // The icon file is the group's own too, so deleting the group has to remove it.
  EXPECT_FALSE(std::filesystem::exists(icon));

  // The root a program finds by itself goes without saying.
  setenv("XDG_DATA_HOME", std::filesystem::path(root_.path()).parent_path().c_str(), 1);
  // The root is now the zelp directory inside the data directory set just above. An item for a
  // program there is expected without the env prefix.
  setenv("ZELP_ROOT", (std::filesystem::path(root_.path()).parent_path() / "zelp").c_str(), 1);
  // Comes after the change of ZELP_ROOT and before any DOS path is resolved, so that the paths
  // below belong to the new root.
  ResetDriveTree();
  XdgProgramGroups defaultRoot;
  std::string exec = "Exec=" + DosToHostPath("C:\\ZELP") + "/zelpcfg\n";
  std::filesystem::create_directories(DosToHostPath("C:\\") + "/ZELP");
  zelp::testing::WriteHostFile(DosToHostPath("C:\\ZELP") + "/zelpcfg", "#!/bin/sh\n");
  chmod((DosToHostPath("C:\\ZELP") + "/zelpcfg").c_str(), 0755);
  ASSERT_TRUE(defaultRoot.Execute("[CreateGroup(ZELP)][AddItem(C:\\ZELP\\zelpcfg)]"));
  std::string entry = zelp::testing::ReadHostFile(XdgProgramGroups::ItemPath("ZELP", 1));
  // The expected text has the program's path straight after "Exec=" and a line end straight after
  // the path, so neither an env prefix nor an argument could slip in.
  EXPECT_NE(entry.find(exec), std::string::npos) << entry;
  // Both directories lie beside the fixture's root and not inside it, so they are removed here by
  // name.
  std::filesystem::remove_all(std::filesystem::path(root_.path()).parent_path() / "zelp");
  std::filesystem::remove_all(std::filesystem::path(root_.path()).parent_path() / "applications");
  // Puts the fixture's root back and resets the drives again, so that what runs later does not
  // resolve paths under the directory just removed.
  setenv("ZELP_ROOT", root_.path().c_str(), 1);
  ResetDriveTree();
}

// Two programs are added in the same way, and only zelpdial may claim the link types and take a
// link as its argument. The news item is the counter-check that neither is written for every
// program.
TEST_F(XdgProgramGroupItemTest, TheDialersItemOpensTelephoneLinks) {
  Program("zelpdial");
  Program("zelpnews");
  ASSERT_TRUE(groups_.Execute("[CreateGroup(ZELP)][AddItem(C:\\ZELP\\zelpdial, ZELP Dialer)]"
                              "[AddItem(C:\\ZELP\\zelpnews, ZELP News)]"));
  EXPECT_NE(Item(1).find("\nMimeType=x-scheme-handler/tel;x-scheme-handler/callto;\n"),
            std::string::npos)
      << Item(1);
  // The line end in the pattern makes %u the last word of the command.
  EXPECT_NE(Item(1).find("zelpdial %u\n"), std::string::npos) << Item(1);
  EXPECT_EQ(Item(2).find("MimeType"), std::string::npos);
  EXPECT_EQ(Item(2).find("%u"), std::string::npos);
  EXPECT_TRUE(Validates(XdgProgramGroups::ItemPath("ZELP", 1))) << Item(1);
}

}  // namespace
}  // namespace zelp
