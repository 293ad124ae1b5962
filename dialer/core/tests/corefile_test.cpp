// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "dialer/core/core.h"
#include "platform/dospath.h"
#include "platform/testing/smalltmpfs.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

// Runs the text file functions on real files in a directory that stands for drive C:. The fixture
// writes and reads the bytes through the host file system, so the expected contents do not depend
// on the functions being tested. The reading tests check line ends, long lines and the end of the
// file; the writing tests check that the old file changes only on a successful close, and what
// becomes of links and scratch files.
class CoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override { drive_ = std::filesystem::path(DosToHostPath("C:\\")); }

  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // test goes on. A directory in the name must already exist.
  void WriteHost(const std::string& name, const std::string& bytes) {
    std::ofstream(drive_ / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened gives an empty string, so a match with non-empty text also shows
  // that the file is there.
  std::string ReadHost(const std::string& name) {
    std::ifstream in(drive_ / name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  testing::TempRoot root_;
  std::filesystem::path drive_;
};

TEST_F(CoreFileTest, ReadLineKeepsLineEndsAndReportsEndAfterLastLine) {
  WriteHost("list.csv", "one\r\ntwo\nthree");
  // The name differs in case from the file just written, so the open also depends on the DOS path
  // lookup ignoring case.
  CoreStream* s = CoreFileOpen("C:\\LIST.CSV", 0, kCoreFileRead);
  ASSERT_NE(s, nullptr);
  // ReadLine clears capacity + 1 bytes, so 1023 is the largest capacity this buffer allows.
  char buffer[1024];
  const char* expected[] = {"one\r\n", "two\n", "three"};
  for (const char* line : expected) {
    CoreFileReadLine(s, buffer, 1023);
    EXPECT_FALSE(CoreFileHasError(s));
    // Holds for "three" too: that read meets the end of the file after 5 characters, and atEnd is
    // set only by a read that gets none.
    EXPECT_FALSE(CoreFileAtEnd(s));
    EXPECT_STREQ(buffer, line);
  }
  EXPECT_EQ(CoreFileReadLine(s, buffer, 1023), 0);
  EXPECT_TRUE(CoreFileAtEnd(s));
  EXPECT_STREQ(buffer, "");
  CoreFileClearStatus(s);
  EXPECT_FALSE(CoreFileAtEnd(s));
  CoreFileClose(s, 1);
}

TEST_F(CoreFileTest, LoneCarriageReturnEndsALine) {
  // In "\r\r" the second CR is read ahead, pushed back and then returned as an empty line. The
  // last CR has nothing behind it, so nothing is pushed back and the end shows on the following
  // read.
  WriteHost("list.csv", "Ann,1\rBob,2\r\nCid,3\r\rDee,4\r");
  CoreStream* s = CoreFileOpen("C:\\LIST.CSV", 0, kCoreFileRead);
  ASSERT_NE(s, nullptr);
  char buffer[1024];
  for (const char* line : {"Ann,1\r", "Bob,2\r\n", "Cid,3\r", "\r", "Dee,4\r"}) {
    CoreFileReadLine(s, buffer, 1023);
    EXPECT_STREQ(buffer, line);
  }
  EXPECT_EQ(CoreFileReadLine(s, buffer, 1023), 0);
  EXPECT_TRUE(CoreFileAtEnd(s));
  // A CR LF cut by the capacity: the CR ends this piece, its LF comes alone next.
  WriteHost("cut.csv", "abc\r\nd");
  CoreStream* cut = CoreFileOpen("C:\\CUT.CSV", 0, kCoreFileRead);
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(CoreFileReadLine(cut, buffer, 4), 4);
  EXPECT_STREQ(buffer, "abc\r");
  // The first piece was full at 4 of 4 characters, so the LF read ahead was pushed back and makes
  // a line of its own.
  EXPECT_EQ(CoreFileReadLine(cut, buffer, 4), 1);
  EXPECT_STREQ(buffer, "\n");
  EXPECT_EQ(CoreFileReadLine(cut, buffer, 4), 1);
  EXPECT_STREQ(buffer, "d");
  CoreFileClose(cut, 1);
  CoreFileClose(s, 1);
}

TEST_F(CoreFileTest, LongLineComesBackInPiecesOfTheCapacity) {
  WriteHost("long.txt", std::string(2500, 'x') + "\r\n");
  CoreStream* s = CoreFileOpen("C:\\long.txt", 0, kCoreFileRead);
  ASSERT_NE(s, nullptr);
  char buffer[1024];
  EXPECT_EQ(CoreFileReadLine(s, buffer, 1023), 1023);
  EXPECT_EQ(CoreFileReadLine(s, buffer, 1023), 1023);
  // Two full pieces took 2 * 1023 = 2046 of the 2500 characters; 454 are left, and CR LF makes
  // 456.
  EXPECT_EQ(CoreFileReadLine(s, buffer, 1023), 2500 - 2046 + 2);
  EXPECT_STREQ(buffer + 454, "\r\n");
  CoreFileClose(s, 1);
}

TEST_F(CoreFileTest, GetCharReadsBytesThenMinusOne) {
  // The explicit length keeps the zero byte, at which a plain C string would end.
  WriteHost("old.dpn", std::string("a\xFE\0", 3));
  CoreStream* s = CoreFileOpen("C:\\OLD.DPN", 0, kCoreFileRead);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CoreFileGetChar(s), 'a');
  // Bytes come back unsigned: 0xFE is 254 and cannot be mistaken for the -1 of the end.
  EXPECT_EQ(CoreFileGetChar(s), 254);
  EXPECT_EQ(CoreFileGetChar(s), 0);
  // The last byte has been read, but the end is noted only when a read fails to get one.
  EXPECT_FALSE(CoreFileAtEnd(s));
  EXPECT_EQ(CoreFileGetChar(s), -1);
  EXPECT_TRUE(CoreFileAtEnd(s));
  CoreFileClose(s, 1);
}

TEST_F(CoreFileTest, MissingFileOrDriveGivesNoStream) {
  EXPECT_EQ(CoreFileOpen("C:\\NOSUCH.CSV", 0, kCoreFileRead), nullptr);
  EXPECT_EQ(CoreFileOpen("Q:\\LIST.CSV", 0, kCoreFileCreate), nullptr);
  // Opening for writing does not create missing directories.
  EXPECT_EQ(CoreFileOpen("C:\\NODIR\\LIST.CSV", 0, kCoreFileCreate), nullptr);
}

TEST_F(CoreFileTest, WrittenFileReplacesTheOldOneOnlyWhenClosed) {
  WriteHost("LIST.CSV", "old\r\n");
  CoreStream* s = CoreFileOpen("c:\\list.csv", 0, kCoreFileCreate);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CoreFileWrite(s, "new\r\n"), 5);
  // Until the close, the new text is only in the stream's buffer or the scratch file.
  EXPECT_EQ(ReadHost("LIST.CSV"), "old\r\n");
  CoreFileClose(s, 1);
  EXPECT_EQ(ReadHost("LIST.CSV"), "new\r\n");
  // One entry also shows that the lower-case name found LIST.CSV and did not create a second file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive_),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left behind";
}

TEST_F(CoreFileTest, CloseReportsACommitThatCouldNotReplaceTheFile) {
  // A directory in the file's place: the rename fails, the directory and its file stay.
  std::filesystem::create_directory(drive_ / "LIST.CSV");
  WriteHost("LIST.CSV/inside", "kept");
  CoreStream* s = CoreFileOpen("C:\\LIST.CSV", 0, kCoreFileCreate);
  // The open succeeds because the scratch file has a name of its own; the directory is in the way
  // only at the commit.
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CoreFileWrite(s, "new\r\n"), 5);
  EXPECT_FALSE(CoreFileClose(s, 1));
  EXPECT_EQ(ReadHost("LIST.CSV/inside"), "kept");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive_),
                          std::filesystem::directory_iterator()),
            1)
      << "no temporary file is left behind";

  // The same steps with a free name succeed, so the false above comes from the directory.
  CoreStream* ok = CoreFileOpen("C:\\OTHER.CSV", 0, kCoreFileCreate);
  ASSERT_NE(ok, nullptr);
  CoreFileWrite(ok, "new\r\n");
  EXPECT_TRUE(CoreFileClose(ok, 1));
  CoreStream* read = CoreFileOpen("C:\\OTHER.CSV", 0, kCoreFileRead);
  EXPECT_TRUE(CoreFileClose(read, 1));
}

// Every write fits the stream's buffer; only the flush at close meets the full disk.
TEST_F(CoreFileTest, CloseReportsACommitOnAFullDisk) {
  std::filesystem::create_directory(drive_ / "FULL");
  testing::SmallTmpfs disk((drive_ / "FULL").string(), 64);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  WriteHost("FULL/LIST.CSV", "old\r\n");
  // Filled after the old file is stored, so that file is intact while the new text finds no room.
  disk.Fill();
  CoreStream* s = CoreFileOpen("C:\\FULL\\LIST.CSV", 0, kCoreFileCreate);
  ASSERT_NE(s, nullptr);
  // All 16 characters count as written, since they have only reached the buffer. The flush in
  // CoreFileClose fails, and the commit is then skipped.
  EXPECT_EQ(CoreFileWrite(s, "new and longer\r\n"), 16);
  EXPECT_FALSE(CoreFileHasError(s));
  EXPECT_FALSE(CoreFileClose(s, 1));
  EXPECT_EQ(ReadHost("FULL/LIST.CSV"), "old\r\n");
  for (const auto& entry : std::filesystem::directory_iterator(drive_ / "FULL"))
    EXPECT_EQ(entry.path().filename().string().find(".zelp-"), std::string::npos) << entry.path();
}

TEST_F(CoreFileTest, LinkedFileIsReplacedAtItsTargetAndTheLinkStays) {
  std::filesystem::create_directory(drive_ / "REAL");
  WriteHost("REAL/TARGET.CSV", "old\r\n");
  // The link's text is relative, so it resolves from the directory that holds the link.
  std::filesystem::create_symlink("REAL/TARGET.CSV", drive_ / "LIST.CSV");
  CoreStream* s = CoreFileOpen("C:\\LIST.CSV", 0, kCoreFileCreate);
  ASSERT_NE(s, nullptr);
  CoreFileWrite(s, "new\r\n");
  EXPECT_TRUE(CoreFileClose(s, 1));
  EXPECT_TRUE(std::filesystem::is_symlink(drive_ / "LIST.CSV"));
  EXPECT_EQ(ReadHost("REAL/TARGET.CSV"), "new\r\n");
  // The scratch file is made beside the target, so this is the directory where one could be left
  // over.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive_ / "REAL"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(CoreFileTest, OnlyStaleTemporariesOfTheFileAreRemoved) {
  WriteHost("LIST.CSV", "list");
  WriteHost("LIST.CSV.zelp-a1B2c3", "killed writer");
  // Seven characters follow the mark, where a scratch name has exactly six.
  WriteHost("LIST.CSV.zelp-toolong", "not a temporary");
  // Six characters, but not all of them letters or digits.
  WriteHost("LIST.CSV.zelp-a.b-c_", "not one either");
  WriteHost("OTHER.CSV.zelp-a1B2c3", "another file's");
  WriteHost("elsewhere", "linked");
  // "linked" has six letters and passes the name check; the open with O_NOFOLLOW then fails, which
  // spares both the link and its target.
  std::filesystem::create_symlink("elsewhere", drive_ / "LIST.CSV.zelp-linked");
  // A writer at work holds its temporary locked.
  CoreStream* writing = CoreFileOpen("C:\\LIST.CSV", 0, kCoreFileCreate);
  ASSERT_NE(writing, nullptr);

  // The running writer's scratch file is not counted. Its flock belongs to another open of the
  // file, so the non-blocking lock is refused even within one process.
  EXPECT_EQ(CoreFileRemoveStaleTemporaries("C:\\LIST.CSV"), 1);
  EXPECT_FALSE(std::filesystem::exists(drive_ / "LIST.CSV.zelp-a1B2c3"));
  for (const char* kept : {"LIST.CSV", "LIST.CSV.zelp-toolong", "LIST.CSV.zelp-a.b-c_",
                           "OTHER.CSV.zelp-a1B2c3", "elsewhere"})
    EXPECT_TRUE(std::filesystem::exists(drive_ / kept)) << kept;
  EXPECT_TRUE(std::filesystem::is_symlink(drive_ / "LIST.CSV.zelp-linked"));
  CoreFileWrite(writing, "new");
  // The commit can succeed only if the clean-up left this writer's scratch file in place.
  EXPECT_TRUE(CoreFileClose(writing, 1));
  EXPECT_EQ(ReadHost("LIST.CSV"), "new");
}

// A write that fails (here: the file size limit is hit) keeps the old file whole.
TEST_F(CoreFileTest, FailedWriteLeavesTheOldFile) {
  WriteHost("LIST.CSV", "old\r\n");
  // The size limit is set in a child process, so the other tests keep theirs.
  pid_t child = fork();
  if (child == 0) {
    // By default this signal ends the process; ignored, it lets the write return an error instead.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    CoreStream* s = CoreFileOpen("C:\\LIST.CSV", 0, kCoreFileCreate);
    if (!s) _exit(2);
    std::string line(1000, 'x');
    int written = 0;
    // 20 * 1000 = 20000 bytes go well past the limit of 4096, so a flush of the buffer fails
    // during the loop.
    for (int i = 0; i < 20; ++i) written += CoreFileWrite(s, line.c_str());
    // Clears the error flag but not writeFailed, so the close must still refuse to commit.
    CoreFileClearStatus(s);
    CoreFileClose(s, 1);
    // Exit code 0 means a write came up short, 3 that none did, and 2 above that the open failed.
    // _exit leaves out the exit handlers and buffers copied from the parent.
    _exit(written < 20000 ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the limited write should have failed";
  EXPECT_EQ(ReadHost("LIST.CSV"), "old\r\n");
}

}  // namespace
}  // namespace zelp
