// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/profile.h"

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <stddef.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/directorychanges.h"
#include "platform/testing/temproot.h"

namespace zelp {
namespace {

using testing::ReadHostFile;
using testing::TempRoot;
using testing::WriteHostFile;
namespace fs = std::filesystem;

// Tests reading and writing of INI files by running the profile functions on real files below a
// temporary root. A typical test puts raw bytes on the host path, calls the functions with the DOS
// name of the same file, and compares the returned text or the exact bytes left on disk. What has
// been parsed is kept between calls, so several tests read a value first and change the file
// afterwards. Others fork children, which act as other programs, as writers that get killed, or as
// processes under limits the test itself must not carry; they answer through their exit status.
constexpr const char* kFile = "C:\\TEST.INI";

// host_ and kFile name the same file, once as a host path and once in DOS form. That lets a test
// prepare and check the bytes without going through the functions under test.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override { host_ = root_.DriveC() + "/TEST.INI"; }
  void Put(const std::string& bytes) { WriteHostFile(host_, bytes); }
  // The buffer starts out full of 0x7f, so a NUL at index n must have been put there by the call.
  // With size 0 the check would only see the string's own terminator, which is why that case has a
  // test with a plain array.
  std::string Get(const char* section, const char* key, const char* def = "", int size = 256) {
    std::string buffer(size_t(size), '\x7f');
    int n = GetPrivateProfileString(section, key, def, buffer.data(), size, kFile);
    EXPECT_EQ(buffer[size_t(n)], '\0');
    return buffer.substr(0, size_t(n));
  }
  std::string OnDisk() { return ReadHostFile(host_); }

  TempRoot root_;
  std::string host_;
};

TEST_F(ProfileTest, KeyListEndsWithDoubleNul) {
  Put("[s]\r\nOne=1\r\ntwo=2\r\n[t]\r\nx=3\r\n");
  char buffer[64];
  memset(buffer, 'x', sizeof buffer);
  // A null key asks for the names of the section's keys. "One" and "two" with a NUL each make 8
  // characters; the second NUL that closes the list is the ninth byte and is not counted.
  int n = GetPrivateProfileString("S", nullptr, "", buffer, sizeof buffer, kFile);
  EXPECT_EQ(n, 8);
  EXPECT_EQ(std::string(buffer, 9), std::string("One\0two\0\0", 9));
}

TEST_F(ProfileTest, ReplacedSectionIsWrittenAnewInOneWrite) {
  Put("[Trace]\r\nLine0=old\r\nLine9=stale\r\n[Other]\r\nk=v\r\n");
  ASSERT_TRUE(ReplacePrivateProfileSection("trace", {{"Line0", "a"}, {"Line2", "b\r\nc"}}, kFile));
  // The old section goes with all its lines, Line9 included, and the new one is added at the end
  // after a blank line, in the caller's spelling. The value "b\r\nc" stops at its line break.
  EXPECT_EQ(OnDisk(), "[Other]\r\nk=v\r\n\r\n[trace]\r\nLine0=a\r\nLine2=b\r\n");

  ASSERT_TRUE(ReplacePrivateProfileSection("TRACE", {}, kFile));
  // An empty list removes the section and adds none. The blank line that was put before it stays
  // behind at the end of the file.
  EXPECT_EQ(OnDisk(), "[Other]\r\nk=v\r\n\r\n");

  // A key that would change the file's layout refuses the whole list and leaves the file.
  EXPECT_FALSE(ReplacePrivateProfileSection("Other", {{"ok", "1"}, {"a=b", "2"}}, kFile));
  EXPECT_EQ(OnDisk(), "[Other]\r\nk=v\r\n\r\n");
}

TEST_F(ProfileTest, KeysWrittenTogetherChangeOnlyThoseKeys) {
  Put("[Modem]\r\nPort=1 ; kept comment\r\nDebug=Yes\r\n\r\n[Other]\r\nk=v\r\n");
  ASSERT_TRUE(WritePrivateProfileKeys("modem", {{"port", "2"}, {"Baud", "9600\r\nX=1"}}, kFile));
  // The key keeps the file's spelling "Port". Text after a semicolon on a key's line belongs to
  // the value, so it goes with the old one. Baud is put before the blank line that ends the
  // section, and its value stops at the line break, so no key X appears.
  EXPECT_EQ(OnDisk(), "[Modem]\r\nPort=2\r\nDebug=Yes\r\nBaud=9600\r\n\r\n[Other]\r\nk=v\r\n");
  // A section the file lacks is added with every key in order.
  ASSERT_TRUE(WritePrivateProfileKeys("New", {{"a", "1"}, {"b", "2"}, {"a", "3"}}, kFile));
  // The list names "a" twice. Reads take the first of two equal keys, so "3" shows that the second
  // entry changed the line of the first instead of adding another.
  EXPECT_EQ(Get("New", "a"), "3");
  EXPECT_EQ(Get("New", "b"), "2");
  EXPECT_EQ(Get("Other", "k"), "v");
}

TEST_F(ProfileTest, KeysWrittenTogetherAreWrittenAllOrNone) {
  Put("[s]\na=1\nb=1\n");
  // The first key is good and comes before the bad one, so applying the list key by key would
  // already have changed "a".
  EXPECT_FALSE(WritePrivateProfileKeys("s", {{"a", "2"}, {"b=c", "2"}}, kFile));
  EXPECT_EQ(OnDisk(), "[s]\na=1\nb=1\n");
  // Both names are good this time; the refusal comes from the file's mode.
  ASSERT_EQ(chmod(host_.c_str(), 0444), 0);
  EXPECT_FALSE(WritePrivateProfileKeys("s", {{"a", "2"}, {"b", "2"}}, kFile));
  EXPECT_EQ(OnDisk(), "[s]\na=1\nb=1\n");
  EXPECT_EQ(Get("s", "a"), "1");  // nothing of the refused write is read back either
  EXPECT_EQ(Get("s", "b"), "1");
}

TEST_F(ProfileTest, KeysOfSeveralSectionsAreWrittenAllOrNone) {
  Put("[a]\nk=1\n[b]\nk=1\n");
  ASSERT_TRUE(WritePrivateProfileKeys(
      {{"A", {{"k", "2"}}}, {"new", {{"x", "y"}}}, {"b", {{"k", "2"}}}}, kFile));
  // [A] matches [a] and leaves its header as it is. "new" stands in the middle of the list but
  // goes to the end of the file, since the sections already there keep their places. The added
  // lines end in LF like the others.
  EXPECT_EQ(OnDisk(), "[a]\nk=2\n[b]\nk=2\n\n[new]\nx=y\n");
  // A bad name in the last section refuses the keys of the first as well.
  EXPECT_FALSE(WritePrivateProfileKeys({{"a", {{"k", "3"}}}, {"b]", {{"k", "3"}}}}, kFile));
  ASSERT_EQ(chmod(host_.c_str(), 0444), 0);
  EXPECT_FALSE(WritePrivateProfileKeys({{"a", {{"k", "3"}}}, {"b", {{"k", "3"}}}}, kFile));
  // The refused values must not stay in memory either: these reads give what the last successful
  // write left.
  EXPECT_EQ(Get("a", "k"), "2");
  EXPECT_EQ(Get("b", "k"), "2");
}

TEST_F(ProfileTest, NullSectionListsSectionsOnceInFileOrder) {
  Put("[Beta]\nk=1\n[alpha]\n[BETA]\nk=2\n");
  char buffer[64];
  int n = GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, kFile);
  // "Beta" and "alpha" with a NUL each make 11 characters, and the closing NUL is the twelfth byte
  // compared. [BETA] differs from [Beta] in case only, so it is not listed a second time.
  EXPECT_EQ(std::string(buffer, size_t(n) + 1), std::string("Beta\0alpha\0\0", 12));
}

TEST_F(ProfileTest, KeyListOfMissingSectionIsEmpty) {
  Put("[s]\nk=1\n");
  char buffer[8] = "xxxxxxx";
  // The default stands in for a missing value, not for a list. The list comes back empty, with
  // both of its closing NULs written.
  EXPECT_EQ(GetPrivateProfileString("none", nullptr, "default", buffer, 8, kFile), 0);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[1], '\0');
}

TEST_F(ProfileTest, ValueCutToBufferCountsSizeMinusOne) {
  Put("[s]\nk=abcdef\n");
  // One place goes to the NUL: size 7 holds all six characters, size 6 leaves room for "abcde",
  // and size 1 for the NUL alone.
  struct Case {
    int size;
    const char* text;
    int result;
  } cases[] = {{7, "abcdef", 6}, {6, "abcde", 5}, {2, "a", 1}, {1, "", 0}};
  for (const Case& c : cases) {
    std::string got = Get("s", "k", "", c.size);
    EXPECT_EQ(got, c.text) << "size " << c.size;
    EXPECT_EQ(int(got.size()), c.result) << "size " << c.size;
  }
}

TEST_F(ProfileTest, ListCutCountsSizeMinusTwo) {
  Put("[s]\nab=1\ncd=2\n");  // "ab\0cd\0\0": 7 characters
  // A list that is cut still ends in two NULs, so its count is size minus 2: size 6 keeps "ab",
  // NUL and "c", which is 4. Size 7 holds the list whole and counts 6, because the last NUL is
  // left out of the count.
  struct Case {
    int size;
    int result;
    std::string bytes;
  } cases[] = {{7, 6, std::string("ab\0cd\0\0", 7)},
               {6, 4, std::string("ab\0c\0\0", 6)},
               {4, 2, std::string("ab\0\0", 4)},
               {2, 0, std::string("\0\0", 2)}};
  for (const Case& c : cases) {
    std::string buffer(size_t(c.size), 'x');
    EXPECT_EQ(GetPrivateProfileString("s", nullptr, "", buffer.data(), c.size, kFile), c.result)
        << c.size;
    EXPECT_EQ(buffer, c.bytes) << "size " << c.size;
  }
}

TEST_F(ProfileTest, ZeroSizeBufferIsNotTouched) {
  Put("[s]\nk=v\n");
  char buffer[1] = {'x'};
  // Size 0 has no room even for a NUL, so the call must not write one.
  EXPECT_EQ(GetPrivateProfileString("s", "k", "", buffer, 0, kFile), 0);
  EXPECT_EQ(buffer[0], 'x');
}

TEST_F(ProfileTest, MissingKeyGivesDefaultWithoutTrailingBlanks) {
  Put("[s]\nk=v\n");
  // Trailing blanks of the default are dropped while leading ones stay. A null default counts as
  // an empty one, and a default is cut to the buffer like a value: size 4 leaves "def".
  EXPECT_EQ(Get("s", "other", "  def  "), "  def");
  EXPECT_EQ(Get("nosection", "k", "d"), "d");
  EXPECT_EQ(Get("s", "other", nullptr), "");
  EXPECT_EQ(Get("s", "other", "default", 4), "def");
}

TEST_F(ProfileTest, MissingFileReadsAsEmpty) {
  EXPECT_EQ(Get("s", "k", "d"), "d");
  // A file that does not exist is no error for a reader; text and number both come back as the
  // default.
  EXPECT_EQ(GetPrivateProfileInt("s", "k", 42, kFile), 42);
}

TEST_F(ProfileTest, SectionsAndKeysMatchWithoutRegardToCase) {
  Put("[Modem Settings]\nPort=COM2\n");
  EXPECT_EQ(Get("MODEM SETTINGS", "port"), "COM2");
  // Blanks around the names the caller passes are ignored too, not just those in the file.
  EXPECT_EQ(Get("  modem settings ", " PORT "), "COM2");
}

TEST_F(ProfileTest, BlanksAroundNamesAndValuesAreIgnored) {
  // Tabs count as blanks, and those inside the brackets are dropped as well, so the section is
  // called "s".
  Put("  [ s ]  \n\t key \t=  some value \t\n");
  EXPECT_EQ(Get("s", "key"), "some value");
}

TEST_F(ProfileTest, MatchingQuotesAroundValueAreDropped) {
  // Quotes go only as a pair: the first and last characters must be the same kind of quote and two
  // separate characters. The lone quote of "d" therefore stays, as do the unequal pair of "e" and
  // the value of "g", which opens with a quote but ends in "out".
  Put("[s]\na=\"x y\"\nb='q'\nc=\"open\nd=\"\ne='mixed\"\nf=\"\"\ng=\" in \" out\n");
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {{"a", "x y"},      {"b", "q"}, {"c", "\"open"},      {"d", "\""},
               {"e", "'mixed\""}, {"f", ""},  {"g", "\" in \" out"}};
  for (const Case& c : cases) EXPECT_EQ(Get("s", c.key), c.value) << c.key;
}

TEST_F(ProfileTest, FirstOfDuplicateSectionsAndKeysWins) {
  Put("[s]\nk=first\nk=second\n[S]\nk=third\nonly=here\n");
  EXPECT_EQ(Get("s", "k"), "first");
  // The search stops at the first section of that name. "only" stands in the second one and is not
  // found, though the names match.
  EXPECT_EQ(Get("s", "only", "none"), "none");
}

// A line without "=" is neither listed nor read as a key; an empty value is a key.
TEST_F(ProfileTest, CommentsAndNamesWithoutValueAreNotKeys) {
  Put("[s]\r\nname1=val1\r\nname2=\r\nname3\r\n; note=1\r\nname4=val4\r\n");
  char buffer[64];
  int n = GetPrivateProfileString("s", nullptr, "", buffer, sizeof buffer, kFile);
  // Three names of five characters with a NUL each make 18. The comment line and "name3" add
  // nothing to the list.
  EXPECT_EQ(n, 18);
  EXPECT_EQ(std::string(buffer, size_t(n) + 1), std::string("name1\0name2\0name4\0\0", 19));
  EXPECT_EQ(Get("s", "; note", "d"), "d");
  EXPECT_EQ(Get("s", "name3", "d"), "d");
  // A key with an empty value is present, so the text read gives "" and not the default.
  EXPECT_EQ(Get("s", "name2", "d"), "");
  EXPECT_EQ(GetPrivateProfileInt("s", "name3", 7, kFile), 7);
  ASSERT_TRUE(WritePrivateProfileString("s", "name5", "val5", kFile));
  n = GetPrivateProfileString("s", nullptr, "", buffer, sizeof buffer, kFile);
  // The new name adds five characters and a NUL to the 18 from before.
  EXPECT_EQ(n, 24);
  EXPECT_EQ(std::string(buffer, size_t(n) + 1), std::string("name1\0name2\0name4\0name5\0\0", 25));
}

// An empty value reads as the default, as on Windows, where it is no number at all.
TEST_F(ProfileTest, IntReadsLeadingDecimalNumber) {
  // Digits are read up to the first other character, so "102abc" gives 102, and a value with no
  // digits at all gives 0 rather than the default. Quotes are dropped before the number is read. A
  // number too large for an int stops at INT_MAX instead of wrapping round.
  Put("[s]\na=123\nb=102abc\nc=-32768\nd=abc\ne=\nf=  7  \ng=\"42\"\nh=99999999999\ni=+5\nj=-\n");
  struct Case {
    const char* key;
    int value;
  } cases[] = {{"a", 123}, {"b", 102},     {"c", -32768}, {"d", 0}, {"e", -1},      {"f", 7},
               {"g", 42},  {"h", INT_MAX}, {"i", 5},      {"j", 0}, {"missing", -1}};
  for (const Case& c : cases)
    EXPECT_EQ(GetPrivateProfileInt("s", c.key, -1, kFile), c.value) << c.key;
}

TEST_F(ProfileTest, WriteChangesOnlyTheAffectedLine) {
  Put("; settings\n[s]\nKey = old   \nother=1\n\n[t]\nx=2");
  ASSERT_TRUE(WritePrivateProfileString("S", "key", "new", kFile));
  // The key's spelling and the blanks around "=" stay and the blanks after the old value go with
  // it. The last line still has no line end, so the rest of the file is not tidied up on the way.
  EXPECT_EQ(OnDisk(), "; settings\n[s]\nKey = new\nother=1\n\n[t]\nx=2");
}

TEST_F(ProfileTest, WritingANameWithoutValueGivesItOne) {
  Put("[s]\n  Bare  \n");
  ASSERT_TRUE(WritePrivateProfileString("s", "bare", "1", kFile));
  // The bare name is completed where it stands, with its indent and spelling, instead of a second
  // line being added. Its trailing blanks are dropped.
  EXPECT_EQ(OnDisk(), "[s]\n  Bare=1\n");
  EXPECT_EQ(Get("s", "BARE"), "1");
}

TEST_F(ProfileTest, OwnWriteIsSeenByTheNextRead) {
  Put("[s]\na=1\n");
  EXPECT_EQ(Get("s", "a"), "1");
  ASSERT_TRUE(WritePrivateProfileString("s", "a", "2", kFile));
  EXPECT_EQ(Get("s", "a"), "2");
  // This change goes past the profile functions, so the next read has to notice it from the file
  // and drop the "2" it holds.
  WriteHostFile(host_, "[s]\na=3 changed elsewhere\n");
  EXPECT_EQ(Get("s", "a"), "3 changed elsewhere");
}

// Every real write replaces the file (a new inode); one that would change nothing does not.
TEST_F(ProfileTest, WriteThatChangesNothingLeavesTheFileAlone) {
  Put("[s]\r\nLeft=10\r\nName=\"quoted\"\r\n");
  // The inode number tells whether the file was replaced, which equal contents could not show.
  auto inode = [&] {
    struct stat st {};
    EXPECT_EQ(stat(host_.c_str(), &st), 0);
    return st.st_ino;
  };
  const ino_t before = inode();
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Names are compared without regard to case, but values as they stand in the file: the quotes
  // belong to the stored text, although a read would drop them. Deleting a key or section that is
  // not there changes nothing and still succeeds.
  const Case unchanged[] = {{"s", "Left", "10"},
                            {"S", "left", "10"},
                            {"s", "Name", "\"quoted\""},
                            {"s", "Gone", nullptr},
                            {"t", nullptr, nullptr}};
  for (const Case& c : unchanged) {
    EXPECT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, kFile));
    EXPECT_EQ(inode(), before) << c.section << " " << (c.key ? c.key : "(null)");
  }
  // A real change must give a new inode; without this check the loop above would also pass if no
  // write ever replaced the file.
  ASSERT_TRUE(WritePrivateProfileString("s", "Left", "11", kFile));
  EXPECT_NE(inode(), before);
  EXPECT_EQ(OnDisk(), "[s]\r\nLeft=11\r\nName=\"quoted\"\r\n");
}

TEST_F(ProfileTest, NewKeyGoesAfterTheSectionsLastLine) {
  Put("[s]\r\na=1\r\n\r\n[t]\r\nb=2\r\n");
  ASSERT_TRUE(WritePrivateProfileString("s", "New", "v", kFile));
  // The key goes after a=1 and before the blank line, which keeps separating the two sections.
  EXPECT_EQ(OnDisk(), "[s]\r\na=1\r\nNew=v\r\n\r\n[t]\r\nb=2\r\n");
}

// New lines end as the file's lines do; a file without any line end takes Windows' CR LF.
TEST_F(ProfileTest, NewLinesTakeTheFilesLineEnds) {
  // The first line end found in the file decides: the last case starts with LF and has CR LF
  // later, and its new lines take LF. A last line without an end gets one first, so that the new
  // header does not run on from it.
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"[s]\na=1", "[s]\na=1\n\n[New]\nk=v\n"},
      {"[s]\r\na=1\r\n", "[s]\r\na=1\r\n\r\n[New]\r\nk=v\r\n"},
      {"[s]", "[s]\r\n\r\n[New]\r\nk=v\r\n"},
      {"\n[t]\r\n", "\n[t]\r\n\n[New]\nk=v\n"},
  };
  for (const Case& c : cases) {
    Put(c.before);
    ASSERT_TRUE(WritePrivateProfileString("New", "k", "v", kFile));
    EXPECT_EQ(OnDisk(), c.after) << c.before;
  }
  Put("[s]\na=1\n");
  ASSERT_TRUE(WritePrivateProfileString("s", "b", "2", kFile));
  EXPECT_EQ(OnDisk(), "[s]\na=1\nb=2\n");
}

TEST_F(ProfileTest, ByteOrderMarkHidesNoSectionAndIsKept) {
  // The three bytes are the UTF-8 byte order mark. If they were taken as part of the first line,
  // it would not start with "[" and section "s" would be lost.
  Put("\xEF\xBB\xBF[s]\r\nk=v\r\n");
  EXPECT_EQ(Get("s", "k"), "v");
  char list[16];
  int n = GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, kFile);
  EXPECT_EQ(std::string(list, size_t(n) + 1), std::string("s\0\0", 3));
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "w", kFile));
  EXPECT_EQ(OnDisk(), "\xEF\xBB\xBF[s]\r\nk=w\r\n");
}

TEST_F(ProfileTest, EmptyFileNameIsNoFile) {
  fs::create_directories(root_.DriveC() + "/WINDOWS");
  // WIN.INI holds the very key asked for, so an empty name that led there would read "win" and the
  // writes below would change it.
  WriteHostFile(root_.DriveC() + "/WINDOWS/WIN.INI", "[s]\r\nk=win\r\n");
  char buffer[16];
  EXPECT_EQ(GetPrivateProfileString("s", "k", "d", buffer, sizeof buffer, ""), 1);
  EXPECT_STREQ(buffer, "d");
  EXPECT_EQ(GetPrivateProfileInt("s", "n", 5, ""), 5);
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "new", ""));
  EXPECT_FALSE(ReplacePrivateProfileSection("s", {{"k", "new"}}, ""));
  EXPECT_EQ(ReadHostFile(root_.DriveC() + "/WINDOWS/WIN.INI"), "[s]\r\nk=win\r\n");
}

// A read-only file (no write permission, which binds root too) is never replaced.
TEST_F(ProfileTest, ReadOnlyFileIsNotWritten) {
  Put("[s]\na=1\n");
  EXPECT_EQ(Get("s", "a"), "1");
  ASSERT_EQ(chmod(host_.c_str(), 0444), 0);
  // Replacing a file by a rename asks for write permission on the directory only. The file's own
  // mode would not stop it, so the write has to look at that mode itself.
  EXPECT_FALSE(WritePrivateProfileString("s", "a", "2", kFile));
  EXPECT_FALSE(WritePrivateProfileString("s", "a", nullptr, kFile));
  EXPECT_FALSE(ReplacePrivateProfileSection("s", {{"b", "3"}}, kFile));
  EXPECT_EQ(OnDisk(), "[s]\na=1\n");
  EXPECT_EQ(Get("s", "a"), "1");
  EXPECT_EQ(fs::status(host_).permissions(), fs::perms(0444));
}

TEST_F(ProfileTest, WriteCreatesMissingFile) {
  ASSERT_TRUE(WritePrivateProfileString("ZELP Dialer", "LastNumber", "555-1234", kFile));
  // A new file has no line ends to follow and takes CR LF. No blank line comes before its first
  // section.
  EXPECT_EQ(OnDisk(), "[ZELP Dialer]\r\nLastNumber=555-1234\r\n");
  EXPECT_EQ(Get("zelp dialer", "lastnumber"), "555-1234");
}

TEST_F(ProfileTest, NullValueDeletesKey) {
  Put("[s]\na=1\nb=2\n");
  ASSERT_TRUE(WritePrivateProfileString("s", "A", nullptr, kFile));
  EXPECT_EQ(OnDisk(), "[s]\nb=2\n");
  EXPECT_EQ(Get("s", "a", "gone"), "gone");
}

TEST_F(ProfileTest, NullKeyDeletesEverySectionOfThatName) {
  Put("[s]\na=1\n[t]\nb=2\n[S]\nc=3\n");
  ASSERT_TRUE(WritePrivateProfileString("s", nullptr, nullptr, kFile));
  // Reads see just the first section of a name. If only that one were deleted, [S] would take its
  // place and the next read would bring up c=3.
  EXPECT_EQ(OnDisk(), "[t]\nb=2\n");
  EXPECT_EQ(Get("s", "c", "gone"), "gone");
}

TEST_F(ProfileTest, DeletingFromMissingFileCreatesNothing) {
  // There is nothing to delete, which counts as success, and no empty file is made for it.
  EXPECT_TRUE(WritePrivateProfileString("s", "k", nullptr, kFile));
  EXPECT_TRUE(WritePrivateProfileString("s", nullptr, nullptr, kFile));
  EXPECT_FALSE(fs::exists(host_));
}

TEST_F(ProfileTest, NamesThatWouldChangeTheFileStructureAreRefused) {
  // Each of these names would be read back as something else, or as nothing. Key "a=b" with value
  // "v", for example, would become the line "a=b=v", which is key "a" with value "b=v".
  EXPECT_FALSE(WritePrivateProfileString("s]\r\n[x", "k", "v", kFile));
  EXPECT_FALSE(WritePrivateProfileString("s", "a=b", "v", kFile));
  EXPECT_FALSE(WritePrivateProfileString("s", "k\nj", "v", kFile));
  EXPECT_FALSE(WritePrivateProfileString("s", "[k]", "v", kFile));
  EXPECT_FALSE(WritePrivateProfileString("s", "", "v", kFile));
  EXPECT_FALSE(fs::exists(host_));
}

TEST_F(ProfileTest, ValueIsCutAtItsFirstLineBreak) {
  // Written whole, this value would add a section [evil] to the file. It ends at the CR, so only
  // 555 is stored.
  ASSERT_TRUE(WritePrivateProfileString("s", "k", "555\r\n[evil]\r\nx=1", kFile));
  EXPECT_EQ(OnDisk(), "[s]\r\nk=555\r\n");
}

TEST_F(ProfileTest, BareFileNameMeansWindowsDirectory) {
  ASSERT_TRUE(WritePrivateProfileString("ZELP", "DateApp", "CONTROL.EXE", "zelp.ini"));
  EXPECT_EQ(ResolveProfilePath("zelp.ini"), root_.DriveC() + "/WINDOWS/zelp.ini");
  EXPECT_EQ(ReadHostFile(root_.DriveC() + "/WINDOWS/zelp.ini"),
            "[ZELP]\r\nDateApp=CONTROL.EXE\r\n");
  // The write above made the file in lower case. The name in capitals has to lead to that file,
  // not to a second one beside it, so this check depends on the write having come first.
  EXPECT_EQ(ResolveProfilePath("ZELP.INI"), root_.DriveC() + "/WINDOWS/zelp.ini");
}

TEST_F(ProfileTest, ProfileFunctionsUseWinIni) {
  ASSERT_TRUE(WriteProfileString("intl", "sTime", "."));
  // Two bytes are just enough for the one-character value and its NUL.
  char buffer[2];
  EXPECT_EQ(GetProfileString("Intl", "STIME", ":", buffer, 2), 1);
  EXPECT_STREQ(buffer, ".");
  EXPECT_EQ(GetProfileInt("intl", "iTime", 0), 0);
  EXPECT_TRUE(fs::exists(root_.DriveC() + "/WINDOWS/WIN.INI"));
}

TEST_F(ProfileTest, WriteKeepsFileMode) {
  Put("[s]\na=1\n");
  // A write puts a new file in place of the old, so the mode has to be carried over to it.
  chmod(host_.c_str(), 0640);
  ASSERT_TRUE(WritePrivateProfileString("s", "a", "2", kFile));
  EXPECT_EQ(fs::status(host_).permissions(), fs::perms(0640));
}

TEST_F(ProfileTest, WriteThroughSymlinkKeepsTheLink) {
  WriteHostFile(root_.DriveC() + "/real.ini", "[s]\na=1\n");
  // Replacing the name TEST.INI itself would turn the link into a plain file and leave real.ini as
  // it was. The write has to follow the link and replace the file it points to.
  fs::create_symlink("real.ini", host_);
  ASSERT_TRUE(WritePrivateProfileString("s", "a", "2", kFile));
  EXPECT_TRUE(fs::is_symlink(host_));
  EXPECT_EQ(ReadHostFile(root_.DriveC() + "/real.ini"), "[s]\na=2\n");
}

TEST_F(ProfileTest, WriteIntoMissingDirectoryFails) {
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "C:\\NODIR\\X.INI"));
  EXPECT_FALSE(WritePrivateProfileString("s", "k", "v", "Q:\\X.INI"));
}

// The write fails half-way (a file-size limit, which binds root too) and the old file stays.
TEST_F(ProfileTest, FailedWriteLeavesOldFile) {
  Put("[s]\na=1\n");
  // The limit is set in a child because it also lowers the hard limit, which a process without
  // privileges cannot raise again.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write call fail with an error, and that is the path tested here.
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {16, 16};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool written =
        WritePrivateProfileString("s", "a", "a value far longer than sixteen bytes", kFile);
    // Status 0 stands for a write that reported failure, the outcome wanted here. _exit leaves out
    // the exit handlers and the buffered output copied from the parent.
    _exit(written ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write reported success";
  EXPECT_EQ(OnDisk(), "[s]\na=1\n");
  EXPECT_EQ(Get("s", "a"), "1");
}

TEST_F(ProfileTest, DirectoryInPlaceOfFileIsLeftAlone) {
  fs::create_directory(host_);
  // A directory under that name reads as if there were no file.
  EXPECT_EQ(Get("s", "a", "d"), "d");
  EXPECT_FALSE(WritePrivateProfileString("s", "a", "2", kFile));
  EXPECT_TRUE(fs::is_directory(host_));
}

TEST_F(ProfileTest, UnreadableFileIsNeverOverwritten) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Put("[s]\na=1\nkeep=me\n");
  // Mode 0200 allows writing but not reading. Taking the unreadable file for an empty one would
  // replace it with a file holding a=2 alone, and "keep" would be lost.
  chmod(host_.c_str(), 0200);
  EXPECT_FALSE(WritePrivateProfileString("s", "a", "2", kFile));
  // The test needs read permission again to look at the bytes.
  chmod(host_.c_str(), 0600);
  EXPECT_EQ(OnDisk(), "[s]\na=1\nkeep=me\n");
}

TEST_F(ProfileTest, UnchangedFileIsNotParsedAgain) {
  Put("[s]\nk=AAA\n");
  EXPECT_EQ(Get("s", "k"), "AAA");
  struct stat before;
  ASSERT_EQ(stat(host_.c_str(), &before), 0);
  // Same size, same inode, mtime put back: the engine must answer from what it parsed.
  int fd = open(host_.c_str(), O_WRONLY);
  // "[s]\nk=" is six bytes long, so offset 6 is where AAA starts, and exactly the value is
  // overwritten.
  ASSERT_EQ(pwrite(fd, "BBB", 3, 6), 3);
  struct timespec times[2] = {before.st_atim, before.st_mtim};
  // The status change time cannot be put back like this, so the answer AAA also means that it
  // alone does not count as a change.
  ASSERT_EQ(futimens(fd, times), 0);
  close(fd);
  EXPECT_EQ(Get("s", "k"), "AAA");
}

TEST_F(ProfileTest, FileChangedOnDiskIsReadAgain) {
  Put("[s]\nk=AAA\n");
  EXPECT_EQ(Get("s", "k"), "AAA");
  Put("[s]\nk=longer\n");
  EXPECT_EQ(Get("s", "k"), "longer");
  std::string other = root_.DriveC() + "/other.ini";
  WriteHostFile(other, "[s]\nk=CCC\n");
  fs::rename(other, host_);  // same size, new inode
  EXPECT_EQ(Get("s", "k"), "CCC");
}

// Writers in several processes, each changing its own keys of one file, lose none of them.
TEST_F(ProfileTest, ConcurrentWritersKeepEveryKey) {
  constexpr int kWriters = 4;
  constexpr int kKeys = 60;
  Put("[shared]\r\n");
  EXPECT_EQ(Get("shared", "w0k0", "none"), "none");  // the parent's descriptors go to the children
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      bool ok = true;
      for (int k = 0; k < kKeys; ++k) {
        // The names hold both numbers, so no two writers share a key and all 4 * 60 = 240 must be
        // there at the end. A write replaces the whole file; a writer that started from an
        // outdated version would drop the keys others had added since.
        std::string key = "w" + std::to_string(w) + "k" + std::to_string(k);
        // The call stands before "&& ok" so that the remaining keys are still written after one
        // has failed.
        ok = WritePrivateProfileString("shared", key.c_str(), std::to_string(k).c_str(), kFile) &&
             ok;
      }
      _exit(ok ? 0 : 1);
    }
    children.push_back(child);
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  int missing = 0;
  // The default "-" equals no number, so a lost key counts as missing just like one with a wrong
  // value.
  for (int w = 0; w < kWriters; ++w)
    for (int k = 0; k < kKeys; ++k)
      missing += Get("shared", ("w" + std::to_string(w) + "k" + std::to_string(k)).c_str(), "-") !=
                 std::to_string(k);
  EXPECT_EQ(missing, 0);
}

// What this process has read and keeps is given up as soon as another process changes the file:
// through the profile functions at once, by any other means once the change was taken in.
TEST_F(ProfileTest, ChangeByAnotherProcessIsSeen) {
  Put("[s]\na=1\n");
  EXPECT_EQ(Get("s", "a"), "1");
  EXPECT_EQ(Get("s", "a"), "1");
  // Runs the work in a forked child and returns whether it succeeded. The child starts with a copy
  // of what the parent has read, but its changes to memory stay its own; the parent can learn of
  // them through the file alone.
  auto inChild = [](auto work) {
    pid_t child = fork();
    if (child == 0) _exit(work() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  // The child writes through the profile functions, so the read that follows must see "2" without
  // TakeInDirectoryChanges.
  ASSERT_TRUE(inChild([] { return WritePrivateProfileString("s", "a", "2", kFile); }));
  EXPECT_EQ(Get("s", "a"), "2");
  std::string host = host_;
  ASSERT_TRUE(inChild([&] {
    std::string scratch = host + ".new";
    testing::WriteHostFile(scratch, "[s]\na=3\n");
    return rename(scratch.c_str(), host.c_str()) == 0;
  }));
  // The rename went past the profile functions; this call takes in what happened in the directory
  // before the next read relies on what it keeps.
  TakeInDirectoryChanges();
  EXPECT_EQ(Get("s", "a"), "3");
  // A file of another spelling appears where none was: the name maps to it.
  char buffer[16];
  // Neither the directory nor the file exists yet, so the default "none" comes back with its 4
  // characters. That the name leads nowhere is an answer which must be given up later, too.
  EXPECT_EQ(GetPrivateProfileString("s", "k", "none", buffer, sizeof buffer, "C:\\ZELP\\LATE.INI"),
            4);
  fs::create_directories(root_.DriveC() + "/zelp");
  ASSERT_TRUE(inChild([&] {
    testing::WriteHostFile(root_.DriveC() + "/zelp/late.ini", "[s]\nk=found\n");
    return true;
  }));
  TakeInDirectoryChanges();
  EXPECT_EQ(GetPrivateProfileString("s", "k", "none", buffer, sizeof buffer, "C:\\ZELP\\LATE.INI"),
            5);
  EXPECT_STREQ(buffer, "found");
}

// A read of a key of a file that has not changed since it was read answers from memory: in a
// process whose thread may make no system call but exit_group (a seccomp filter kills it on any
// other), reading the key again still gives its value.
TEST_F(ProfileTest, UnchangedKeyIsReadWithoutASystemCall) {
  Put("[s]\r\nk=value\r\n");
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char buffer[32];
    // The first reads may open, parse and set up whatever they need. Once the filter is on, any
    // such call would kill the child.
    for (int warm = 0; warm < 3; ++warm)
      GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, kFile);
    // Without a watch on the directory a read has to ask the file system whether the file changed,
    // so the test proves nothing; status 3 makes the parent skip it.
    if (!WatchDirectory(fs::path(host_).parent_path().string())) syscall(SYS_exit_group, 3);
    // Loads the number of the system call and compares it with exit_group. If equal, the jump
    // skips 0 instructions and reaches ALLOW; otherwise it skips 1 and reaches KILL_PROCESS.
    struct sock_filter onlyExit[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(struct seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_exit_group, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
    };
    struct sock_fprog program = {sizeof onlyExit / sizeof onlyExit[0], onlyExit};
    // The kernel lets a process without privileges install a filter only after it has set
    // no_new_privs, so the order of these two calls matters.
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0)
      syscall(SYS_exit_group, 2);
    int n = GetPrivateProfileString("s", "k", "", buffer, sizeof buffer, kFile);
    int number = GetPrivateProfileInt("s", "k", 7, kFile);
    // Comparing 6 bytes takes in the NUL after "value". The number is 0 and not the default 7,
    // because the key is there but holds no digits. The result leaves as an exit status, since
    // printing it would need a system call.
    syscall(SYS_exit_group, n == 5 && memcmp(buffer, "value", 6) == 0 && number == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Status 2 means that the filter could not be installed, 3 that there is no watch, and 1 a wrong
  // value. Death by a signal means that the read made a system call.
  ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "no seccomp filter here";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
    GTEST_SKIP() << "no inotify: every read looks at the file";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                              : "wrong value");
}

// Values written behind are read at once and reach the disk in one write, with the file's next
// write or when flushed; a value the file already holds asks for nothing.
TEST_F(ProfileTest, WriteBehindWritesOnceWhenFlushed) {
  Put("[w]\r\nLeft=5\r\nTop=7\r\n");
  int scheduled = 0;
  // The scheduler is told that something waits to be written; here it only counts and leaves the
  // flush to the test. It refers to a local variable, so it has to be removed before the test
  // ends.
  SetProfileWriteBehindScheduler([&] { ++scheduled; });
  auto inode = [&] {
    struct stat st {};
    stat(host_.c_str(), &st);
    return st.st_ino;
  };
  const ino_t before = inode();
  EXPECT_TRUE(WritePrivateProfileStringBehind("w", "Left", "5", kFile));
  // Left is 5 in the file already, so nothing is kept and the scheduler is not called.
  EXPECT_EQ(scheduled, 0);
  for (int i = 0; i < 50; ++i) {
    EXPECT_TRUE(
        WritePrivateProfileStringBehind("w", "Left", std::to_string(100 + i).c_str(), kFile));
    EXPECT_TRUE(
        WritePrivateProfileStringBehind("W", "top", std::to_string(200 + i).c_str(), kFile));
  }
  // The scheduler is called for each changed value, 50 rounds of two keys, and not once per file.
  // Putting the calls together is left to whoever supplies it.
  EXPECT_EQ(scheduled, 100);
  EXPECT_EQ(Get("w", "Left"), "149");
  EXPECT_EQ(GetPrivateProfileInt("w", "Top", 0, kFile), 249);
  EXPECT_EQ(inode(), before);
  EXPECT_EQ(OnDisk(), "[w]\r\nLeft=5\r\nTop=7\r\n");
  EXPECT_TRUE(FlushProfileWrites());
  EXPECT_EQ(OnDisk(), "[w]\r\nLeft=149\r\nTop=249\r\n");
  const ino_t flushed = inode();
  EXPECT_NE(flushed, before);
  // Nothing is waiting any more, so a second flush leaves the file in place.
  EXPECT_TRUE(FlushProfileWrites());
  EXPECT_EQ(inode(), flushed);

  // Another program rewrites the file meanwhile: the value kept behind goes on top of its version.
  EXPECT_TRUE(WritePrivateProfileStringBehind("w", "Left", "300", kFile));
  WriteHostFile(host_, "[w]\r\nLeft=1\r\nTop=2\r\nNew=3\r\n");
  // Reads lay the waiting value over the file's new version: Left comes from memory, New from the
  // disk.
  EXPECT_EQ(Get("w", "Left"), "300");
  EXPECT_EQ(Get("w", "New"), "3");
  ASSERT_TRUE(WritePrivateProfileString("w", "Other", "x", kFile));
  // The normal write takes the waiting Left=300 along. Top stays 2, the other program's value,
  // because the 249 was flushed earlier and no longer waits.
  EXPECT_EQ(OnDisk(), "[w]\r\nLeft=300\r\nTop=2\r\nNew=3\r\nOther=x\r\n");
  // With no scheduler there is nobody to ask for a later flush, so a write behind goes to the disk
  // at once, as the next two lines check.
  SetProfileWriteBehindScheduler(nullptr);
  EXPECT_TRUE(WritePrivateProfileStringBehind("w", "Left", "301", kFile));
  EXPECT_EQ(OnDisk(), "[w]\r\nLeft=301\r\nTop=2\r\nNew=3\r\nOther=x\r\n");
}

// A change kept behind that a normal write has taken along is written: when another program
// then rewrites the file, its values stand, neither read over nor written over by that change.
TEST_F(ProfileTest, ChangeWrittenAlongIsNotAppliedAgain) {
  Put("[w]\r\nLeft=5\r\n");
  // An empty scheduler is enough to have writes kept back; nothing is flushed unless the test does
  // it.
  SetProfileWriteBehindScheduler([] {});
  EXPECT_TRUE(WritePrivateProfileStringBehind("w", "Left", "300", kFile));
  ASSERT_TRUE(WritePrivateProfileString("w", "Other", "x", kFile));
  EXPECT_EQ(OnDisk(), "[w]\r\nLeft=300\r\nOther=x\r\n");
  const std::string theirs = "[w]\r\nLeft=7\r\nOther=y\r\n";
  WriteHostFile(host_, theirs);
  EXPECT_EQ(Get("w", "Left"), "7");
  // If Left=300 were still waiting, this flush or the write after it would put it over the other
  // program's 7.
  EXPECT_TRUE(FlushProfileWrites());
  ASSERT_TRUE(WritePrivateProfileString("w", "Top", "1", kFile));
  EXPECT_EQ(OnDisk(), "[w]\r\nLeft=7\r\nOther=y\r\nTop=1\r\n");
  SetProfileWriteBehindScheduler(nullptr);
}

TEST_F(ProfileTest, DamagedFilesParseWithoutCrash) {
  // The fixed seed gives the same junk on each run, so a failure can be repeated.
  std::mt19937 random(1994);
  std::string junk(1 << 20, '\0');
  for (char& c : junk) c = char(random());
  // A NUL ends the value, which gives "ab"; a CR alone ends a line. "[s" without its bracket opens
  // no section, so the key below it belongs to none and cannot be read. The huge line is 3 MiB
  // long and must not hide the key before it.
  struct Case {
    const char* name;
    std::string bytes;
    const char* value;  // of [s] k, "-" when not readable
  } cases[] = {
      {"nul bytes", std::string("[s]\nk=ab\0cd\n\0\0[t\0]\n", 19), "ab"},
      {"no final newline", "[s]\nk=v", "v"},
      {"cr only", "[s]\rk=mac\rj=2\r", "mac"},
      {"huge line", "[s]\nk=v\n" + std::string(3 << 20, 'x') + "\n", "v"},
      {"unclosed header", "[s\nk=v\n", "-"},
      {"junk", junk, "-"},
  };
  for (const Case& c : cases) {
    Put(c.bytes);
    EXPECT_EQ(Get("s", "k", "-"), c.value) << c.name;
    char list[256];
    GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, kFile);
    // Whatever the damage, the file must still take a write, and the value must be found again
    // afterwards, in a newly added section if need be.
    EXPECT_TRUE(WritePrivateProfileString("s", "k", "w", kFile)) << c.name;
    EXPECT_EQ(Get("s", "k"), "w") << c.name;
  }
}

// A writer killed at any moment leaves the file as it was before or after one whole write.
TEST_F(ProfileTest, KilledWriterLeavesOldOrNewFileWhole) {
  constexpr int kKeys = 3000;
  std::string initial = "[big]\r\n";
  for (int i = 0; i < kKeys; ++i)
    initial += "k" + std::to_string(i) + "=0" + std::string(60, 'v') + "\r\n";
  Put(initial);
  std::string before = OnDisk();
  std::mt19937 random(31);
  for (int trial = 0; trial < 8; ++trial) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      // The child goes on until it is killed. A pass over the keys makes 82 writes, one for every
      // 37th key.
      for (int version = 1;; ++version) {
        // One digit and sixty "v" are as long as the initial value, so the file's size stays the
        // same as long as the version is below 10, that is for the first 9 * 82 = 738 writes.
        std::string value = std::to_string(version) + std::string(60, 'v');
        for (int i = 0; i < kKeys; i += 37) {
          WritePrivateProfileString("big", ("k" + std::to_string(i)).c_str(), value.c_str(), kFile);
          // One byte for each finished write tells the parent how far the child has come.
          if (write(pipeFds[1], "w", 1) != 1) _exit(1);
        }
      }
    }
    // With the parent's own writing end closed, a read returns 0 if the child dies early instead
    // of waiting for ever.
    close(pipeFds[1]);
    char c;
    // Waits for 1 to 20 finished writes, then spins for a random time, so that the kill falls at a
    // different point of a write in each trial. Volatile keeps the compiler from removing the
    // loop.
    for (int n = int(random() % 20) + 1; n > 0; --n) ASSERT_EQ(read(pipeFds[0], &c, 1), 1);
    volatile unsigned spin = 0;
    for (unsigned n = random() % 2000000; n > 0; --n) spin = spin + 1;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(pipeFds[0]);
    std::string now = OnDisk();
    ASSERT_EQ(now.size(), before.size()) << "trial " << trial;  // every version has the same length
    ASSERT_EQ(now.substr(0, 7), "[big]\r\n");
    ASSERT_EQ(now.substr(now.size() - 2), "\r\n");
    int keys = 0;
    // Counts the line breaks followed by "k". The break after the header serves k0, so a whole
    // file gives exactly kKeys; one cut short or mixed from two versions would show here or in the
    // size. The file is not set up again between trials, so each starts from what the last kill
    // left.
    for (size_t pos = 0; (pos = now.find("\r\nk", pos)) != std::string::npos; ++pos) ++keys;
    EXPECT_EQ(keys, kKeys) << "trial " << trial;
  }
  // Leave no scratch files of the killed writers lying about where it matters: the file reads
  // whole.
  char buffer[80];
  // k2999 is the last line and is never rewritten, as the steps of 37 end at 2997. Its value is
  // still "0" and sixty "v", 61 characters.
  EXPECT_GT(GetPrivateProfileString("big", "k2999", "", buffer, sizeof buffer, kFile), 60);
}

}  // namespace
}  // namespace zelp
