// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/userprogramdirectory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/testing/tempdir.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;
using testing::ReadHostFile;
using testing::WriteHostFile;

// Checks how an installed program directory is linked into the user's drive tree, and when the
// dialer runs from those links instead of from its own place. The fixture makes both places in
// temporary directories, and user_ is only a path until a test or the tested code creates it. Two
// tests call LinkInstalledFiles directly; the other two set the module file name first, because
// ChooseProgramFile starts from it. The last one needs a user without write permission, so its
// check runs in a child process that reports through its exit code.
constexpr uid_t kNobody = 65534;

// An installed program directory: the files cmake --install puts next to the dialer.
class InstalledDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(installed_.empty());
    // The text names the file it was written to, so reading through a link shows which installed
    // file it reaches.
    for (const char* name : {"zelpdial", "zelphelp", "ZELPX.DLL", "ZELPDIAL.HLP"})
      WriteHostFile(installed_ + "/" + name, std::string("installed ") + name);
    fs::create_directory(installed_ + "/plugins");
    WriteHostFile(installed_ + "/ls", "another program of a shared directory");
    user_ = root_.DriveC() + "/ZELP";
  }
  void TearDown() override {
    OverrideModuleFileName("");
    fs::permissions(installed_, fs::perms::owner_all);  // so that it can be removed
  }
  testing::TempRoot root_;
  // Declared before installed_, which is initialised from its path; members are built in the order
  // of their declaration.
  testing::TempDir installedDir_{"zelp-installed"};
  const std::string installed_ = installedDir_.path();
  std::string user_;
};

TEST_F(InstalledDirectoryTest, LinksEachInstalledFileAndKeepsTheUsersOwnFiles) {
  fs::create_directories(user_);
  WriteHostFile(user_ + "/ZELPDIAL.HLP", "the user's own copy");
  WriteHostFile(user_ + "/ZELPDIAL.INI", "[Modem Settings]\r\nPort=2\r\n");
  // The target does not exist, so the name is taken although fs::exists would say no; the link has
  // to be replaced, unlike the user's real files.
  fs::create_symlink("/nowhere/zelphelp", user_ + "/zelphelp");  // left by an older install

  ASSERT_TRUE(LinkInstalledFiles(installed_, user_, "zelpdial"));
  for (const char* name : {"zelpdial", "zelphelp", "ZELPX.DLL"}) {
    EXPECT_TRUE(fs::is_symlink(user_ + "/" + name)) << name;
    EXPECT_EQ(fs::read_symlink(user_ + "/" + name), fs::path(installed_) / name) << name;
  }
  EXPECT_FALSE(fs::is_symlink(user_ + "/ZELPDIAL.HLP"));
  EXPECT_EQ(ReadHostFile(user_ + "/ZELPDIAL.HLP"), "the user's own copy");
  EXPECT_EQ(ReadHostFile(user_ + "/ZELPDIAL.INI"), "[Modem Settings]\r\nPort=2\r\n");
  EXPECT_FALSE(fs::exists(user_ + "/plugins"));
  // symlink_status looks at the name itself; a plain exists follows links and would miss a
  // dangling one.
  EXPECT_FALSE(fs::exists(fs::symlink_status(user_ + "/ls")));
  // Done again (every start does it), nothing changes.
  ASSERT_TRUE(LinkInstalledFiles(installed_, user_, "zelpdial"));
  EXPECT_EQ(fs::read_symlink(user_ + "/zelpdial"), fs::path(installed_) / "zelpdial");
}

TEST_F(InstalledDirectoryTest, NoLinkToTheProgramMeansNoUserDirectory) {
  EXPECT_FALSE(LinkInstalledFiles(installed_, user_, "zelpmissing"));
  WriteHostFile(root_.DriveC() + "/FILE", "not a directory");
  // The program is installed this time, so the failure comes from the target, a file that can hold
  // no links.
  EXPECT_FALSE(LinkInstalledFiles(installed_, root_.DriveC() + "/FILE", "zelpdial"));
}

TEST_F(InstalledDirectoryTest, AProgramThatMayWriteNextToItselfKeepsItsOwnDirectory) {
  const std::string program = HostToDosPath(installed_ + "/zelpdial");
  OverrideModuleFileName(program);
  EXPECT_EQ(ChooseProgramFile(), program);
  EXPECT_FALSE(fs::exists(user_));
}

// A user who may not write to the installed directory: as root the test plays that user in a
// child process (root may write anywhere), otherwise it takes the write permission away.
TEST_F(InstalledDirectoryTest, AReadOnlyInstallRunsFromLinksInTheUsersDriveTree) {
  const bool root = geteuid() == 0;
  if (root) {
    // lchown changes a link itself, not what it points to, so nothing outside the tree gets a new
    // owner through its links.
    for (const auto& entry : fs::recursive_directory_iterator(root_.path()))
      lchown(entry.path().c_str(), kNobody, kNobody);
    // The iterator gives only what is inside the directory, so the top needs a call of its own.
    lchown(root_.path().c_str(), kNobody, kNobody);
    // The directory still belongs to root: the other user may list and enter it but not create
    // files there.
    fs::permissions(installed_, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
  } else {
    fs::permissions(installed_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  // Giving up root cannot be taken back, so only the child does it and the parent can still clean
  // up.
  const pid_t child = fork();
  if (child == 0) {
    // The group goes first, since after setuid the process no longer has the right to change it.
    if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    OverrideModuleFileName(HostToDosPath(installed_ + "/zelpdial"));
    const std::string chosen = ChooseProgramFile();
    const bool linked = chosen == "C:\\ZELP\\zelpdial" &&
                        fs::read_symlink(user_ + "/zelpdial") ==
                            fs::path(installed_) / "zelpdial" &&
                        ReadHostFile(DosToHostPath(chosen)) == "installed zelpdial";
    // _exit skips the destructors and exit handlers, so the child does not remove the directories
    // the parent still uses.
    _exit(linked ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // A child ended by a signal has no exit code to read.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become another user; 1: not linked";
}

}  // namespace
}  // namespace zelp
