// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helpresource.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/testing/tempdir.h"

namespace zelp {
namespace {

// Checks which references in a help file ReadHelpResource will read. SetUp builds a small tree
// with a help directory, a picture below it, a file outside it, and entries that must be refused
// although they lie inside. The test then runs a table of references against the directory that
// HelpResourceDirectory derives from the help file's path.
class HelpResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(root_.empty());
    ASSERT_EQ(::mkdir((root_ + "/help").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((root_ + "/help/pics").c_str(), 0700), 0);
    Write(root_ + "/help/pics/keypad.bmp", "BMpicture");
    Write(root_ + "/secret.txt", "not for help files");
    // One byte over the cap, the smallest size that must be refused.
    Write(root_ + "/help/big.bmp", std::string(kMaxHelpResourceBytes + 1, 'x'));
    ASSERT_EQ(::mkfifo((root_ + "/help/fifo.bmp").c_str(), 0600), 0);
    // Both links lie inside the help directory, so their targets alone decide. This one leads out
    // by an absolute path; the next is relative and resolves from help/ to the picture.
    ASSERT_EQ(::symlink((root_ + "/secret.txt").c_str(), (root_ + "/help/link.bmp").c_str()), 0);
    ASSERT_EQ(::symlink("pics/keypad.bmp", (root_ + "/help/inside.bmp").c_str()), 0);
    dir_ = HelpResourceDirectory(root_ + "/help/ZELPDIAL.HLP");
  }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path) << bytes;
  }

  // Must be declared before root_, which is initialised from its path.
  testing::TempDir scratch_{"zelp-helpres"};
  const std::string root_ = scratch_.path();
  std::string dir_;
};

TEST_F(HelpResourceTest, OnlyRegularFilesInsideTheHelpFilesDirectoryAreRead) {
  EXPECT_EQ(dir_, root_ + "/help");
  struct Case {
    std::string reference;
    bool read;
  } cases[] = {
      {"pics/keypad.bmp", true},
      {"./pics/../pics/keypad.bmp", true},
      {root_ + "/help/pics/keypad.bmp", true},
      {"file://" + root_ + "/help/pics/keypad.bmp", true},
      {"inside.bmp", true},      // a link that stays inside
      {"../secret.txt", false},  // out of the directory
      {root_ + "/secret.txt", false},
      {"link.bmp", false},   // a link that leads out
      {"/dev/zero", false},  // endless
      {"file:///dev/zero", false},
      {"fifo.bmp", false},  // would wait for a writer
      {"big.bmp", false},   // over the size cap
      {"pics", false},      // a directory
      {"missing.bmp", false},
      {"http://example.invalid/a.bmp", false},
      {"", false},
  };
  for (const Case& c : cases) {
    std::optional<std::string> bytes = ReadHelpResource(dir_, c.reference);
    EXPECT_EQ(bytes.has_value(), c.read) << c.reference;
    // EXPECT_EQ above does not end the test, so the optional is checked before it is read. Every
    // readable case leads to the same picture, hence the single expected content.
    if (bytes && c.read) {
      EXPECT_EQ(*bytes, "BMpicture") << c.reference;
    }
  }
  EXPECT_FALSE(ReadHelpResource("", "pics/keypad.bmp"));  // a document without a directory
}

}  // namespace
}  // namespace zelp
