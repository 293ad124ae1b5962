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
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

class CoreFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    drive_ = std::filesystem::path(DosToHostPath("C:\\"));
  }

  void WriteHost(const std::string& name, const std::string& bytes) {
    std::ofstream(drive_ / name, std::ios::binary) << bytes;
  }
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
  CoreStream* s = CoreFileOpen("C:\\LIST.CSV", 0, kCoreFileRead);
  ASSERT_NE(s, nullptr);
  char buffer[1024];
  const char* expected[] = {"one\r\n", "two\n", "three"};
  for (const char* line : expected) {
    CoreFileReadLine(s, buffer, 1023);
    EXPECT_FALSE(CoreFileHasError(s));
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

TEST_F(CoreFileTest, LongLineComesBackInPiecesOfTheCapacity) {
  WriteHost("long.txt", std::string(2500, 'x') + "\r\n");
  CoreStream* s = CoreFileOpen("C:\\long.txt", 0, kCoreFileRead);
  ASSERT_NE(s, nullptr);
  char buffer[1024];
  EXPECT_EQ(CoreFileReadLine(s, buffer, 1023), 1023);
  EXPECT_EQ(CoreFileReadLine(s, buffer, 1023), 1023);
  EXPECT_EQ(CoreFileReadLine(s, buffer, 1023), 2500 - 2046 + 2);
  EXPECT_STREQ(buffer + 454, "\r\n");
  CoreFileClose(s, 1);
}

TEST_F(CoreFileTest, GetCharReadsBytesThenMinusOne) {
  WriteHost("old.dpn", std::string("a\xFE\0", 3));
  CoreStream* s = CoreFileOpen("C:\\OLD.DPN", 0, kCoreFileRead);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CoreFileGetChar(s), 'a');
  EXPECT_EQ(CoreFileGetChar(s), 254);
  EXPECT_EQ(CoreFileGetChar(s), 0);
  EXPECT_FALSE(CoreFileAtEnd(s));
  EXPECT_EQ(CoreFileGetChar(s), -1);
  EXPECT_TRUE(CoreFileAtEnd(s));
  CoreFileClose(s, 1);
}

TEST_F(CoreFileTest, MissingFileOrDriveGivesNoStream) {
  EXPECT_EQ(CoreFileOpen("C:\\NOSUCH.CSV", 0, kCoreFileRead), nullptr);
  EXPECT_EQ(CoreFileOpen("Q:\\LIST.CSV", 0, kCoreFileCreate), nullptr);
  EXPECT_EQ(CoreFileOpen("C:\\NODIR\\LIST.CSV", 0, kCoreFileCreate), nullptr);
}

TEST_F(CoreFileTest, WrittenFileReplacesTheOldOneOnlyWhenClosed) {
  WriteHost("LIST.CSV", "old\r\n");
  CoreStream* s = CoreFileOpen("c:\\list.csv", 0, kCoreFileCreate);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(CoreFileWrite(s, "new\r\n"), 5);
  EXPECT_EQ(ReadHost("LIST.CSV"), "old\r\n");
  CoreFileClose(s, 1);
  EXPECT_EQ(ReadHost("LIST.CSV"), "new\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(drive_),
                          std::filesystem::directory_iterator()),
            1) << "no temporary file is left behind";
}

// A write that fails (here: the file size limit is hit) keeps the old file whole.
TEST_F(CoreFileTest, FailedWriteLeavesTheOldFile) {
  WriteHost("LIST.CSV", "old\r\n");
  pid_t child = fork();
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    CoreStream* s = CoreFileOpen("C:\\LIST.CSV", 0, kCoreFileCreate);
    if (!s) _exit(2);
    std::string line(1000, 'x');
    int written = 0;
    for (int i = 0; i < 20; ++i) written += CoreFileWrite(s, line.c_str());
    CoreFileClearStatus(s);
    CoreFileClose(s, 1);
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
