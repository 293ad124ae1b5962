// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The atomic file writer: the mode a new and a replaced file get, a failed or unfinished write
// that leaves the old file and no scratch file, and a target that is a symbolic link.
#include "platform/atomicfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/testing/filesizelimit.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;

// Runs the writer on names in drive_c of a temporary ZELP root made anew for each case, and checks
// the outcome through the host file system instead of asking the writer. The umask is held at 027
// while a case runs, so the expected modes do not depend on the caller's environment.
// ReplaceFileAtomically does a whole replacement in one call; AtomicFileWriter appears where a
// case must look at the directory between opening and committing.
class AtomicFileTest : public ::testing::Test {
 protected:
  AtomicFileTest() : savedMask_(umask(027)) {}
  ~AtomicFileTest() override { umask(savedMask_); }

  std::string Path(const std::string& name) const { return root_.DriveC() + "/" + name; }
  static mode_t ModeOf(const std::string& path) {
    struct stat st;
    // The mask keeps real modes within 07777, so the -1 for a file that cannot be examined never
    // equals an expected mode.
    return stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : mode_t(-1);
  }
  // The names of the directory's files: a scratch file left behind shows here.
  size_t FileCount() const {
    // Entries of any kind directly in drive_c count, so a case compares with an earlier count, not
    // a fixed number.
    return size_t(std::distance(fs::directory_iterator(root_.DriveC()), fs::directory_iterator()));
  }

  // Declared ahead of root_, so the mask is already 027 when TempRoot builds its tree.
  mode_t savedMask_;
  testing::TempRoot root_;
};

TEST_F(AtomicFileTest, NewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode) {
  ASSERT_TRUE(ReplaceFileAtomically(Path("NEW.TXT"), "new"));
  // 0666 under the mask 027 leaves 0640.
  EXPECT_EQ(ModeOf(Path("NEW.TXT")), mode_t(0640));
  // The mask would cut 0664 to 0640 and 0755 to 0750, so these two show that the old file's mode
  // is carried over unmasked.
  for (mode_t mode : {mode_t(0600), mode_t(0664), mode_t(0755)}) {
    ASSERT_EQ(chmod(Path("NEW.TXT").c_str(), mode), 0);
    ASSERT_TRUE(ReplaceFileAtomically(Path("NEW.TXT"), "again"));
    EXPECT_EQ(ModeOf(Path("NEW.TXT")), mode);
  }
  // The file stands at 0755 here: a mode given by the caller wins over the kept one, and the umask
  // does not trim it to 0640.
  ASSERT_TRUE(ReplaceFileAtomically(Path("NEW.TXT"), "named", {.mode = 0644}));
  EXPECT_EQ(ModeOf(Path("NEW.TXT")), mode_t(0644));
  EXPECT_EQ(testing::ReadHostFile(Path("NEW.TXT")), "named");
}

TEST_F(AtomicFileTest, FailedOrUnfinishedWriteLeavesTheOldFileAndNoScratch) {
  testing::WriteHostFile(Path("KEEP.TXT"), "old");
  const size_t before = FileCount();
  {
    // Never committed: the scratch file adds one entry while the writer lives, and its destructor
    // must take it away.
    AtomicFileWriter writer(Path("KEEP.TXT"));
    ASSERT_TRUE(writer.IsOpen());
    EXPECT_TRUE(writer.Write("never committed"));
    EXPECT_EQ(FileCount(), before + 1);
  }
  EXPECT_EQ(FileCount(), before);

  bool written;
  {
    // 64 KB cannot fit under a 4096-byte limit, so the write fails partway. The block ends the
    // limit before the results are checked.
    testing::FileSizeLimit full(4096);
    ASSERT_TRUE(full.Set());
    written = ReplaceFileAtomically(Path("KEEP.TXT"), std::string(64 * 1024, 'x'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(testing::ReadHostFile(Path("KEEP.TXT")), "old");
  EXPECT_EQ(FileCount(), before);
}

TEST_F(AtomicFileTest, LinkIsReplacedUnlessWrittenThrough) {
  fs::create_directories(Path("real"));
  testing::WriteHostFile(Path("real/FILE.INI"), "old");
  fs::create_symlink(Path("real/FILE.INI"), Path("THROUGH.INI"));
  fs::create_symlink(Path("real/FILE.INI"), Path("OVER.INI"));
  ASSERT_TRUE(ReplaceFileAtomically(Path("THROUGH.INI"), "through", {.throughLink = true}));
  EXPECT_TRUE(fs::is_symlink(Path("THROUGH.INI")));
  EXPECT_EQ(testing::ReadHostFile(Path("real/FILE.INI")), "through");
  // Without throughLink the link itself gives way to a regular file, so the file it pointed to
  // still holds the text of the previous write.
  ASSERT_TRUE(ReplaceFileAtomically(Path("OVER.INI"), "over"));
  EXPECT_FALSE(fs::is_symlink(Path("OVER.INI")));
  EXPECT_EQ(testing::ReadHostFile(Path("real/FILE.INI")), "through");
}

TEST_F(AtomicFileTest, ScratchFileIsNamedAfterItsPrefixBesideTheTarget) {
  AtomicFileWriter writer(Path("NAMED.TXT"), {.scratchPrefix = "~scratch."});
  ASSERT_TRUE(writer.IsOpen());
  bool found = false;
  // rfind with position 0 matches only at the start of the name. The search has to come before
  // Commit, while the scratch file still exists.
  for (const auto& entry : fs::directory_iterator(root_.DriveC()))
    found = found || entry.path().filename().string().rfind("~scratch.", 0) == 0;
  EXPECT_TRUE(found);
  EXPECT_TRUE(writer.Write("x") && writer.Commit());
  EXPECT_EQ(testing::ReadHostFile(Path("NAMED.TXT")), "x");
}

}  // namespace
}  // namespace zelp
