// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// VerFindFile and VerInstallFile over a temporary drive tree: where files belong, the version
// judgement, and that a failed install never leaves a cut or temporary file.
#include "platform/version/verinstall.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/testing/filesizelimit.h"
#include "platform/testing/temproot.h"
#include "platform/version/versionrecord.h"

namespace zelp {
namespace {

using testing::ReadHostFile;
using testing::TempRoot;
using testing::WriteHostFile;

// Drives VerFindFile and VerInstallFile with DOS paths and checks the outcome through host paths
// in the same temporary tree. The fixture creates C:\DIST as the source and C:\ZELP as the
// destination; Program and Plain make file contents with and without a version record, and Install
// and Find wrap the two calls. Most install tests check both the result bits and which file is
// left afterwards.
constexpr VersionDeclaration kV1{.fileVersion = {1, 0, 0, 0}, .fileType = VFT_DLL};
constexpr VersionDeclaration kV2{.fileVersion = {2, 0, 0, 0}, .fileType = VFT_DLL};
constexpr VersionDeclaration kV2App{.fileVersion = {2, 0, 0, 0}, .fileType = VFT_APP};
constexpr VersionDeclaration kV2German{
    .fileVersion = {2, 0, 0, 0}, .fileType = VFT_DLL, .translation = "040704E4"};

// The declaration is a template argument, so its record is built at compile time and each instance
// is a plain function of the tag, fit for the table of judgements below.
template <const VersionDeclaration& D>
std::string Program(const std::string& tag) {
  static constexpr auto image = BuildVersionRecord<VersionRecordSize(D)>(D);
  // The contents are not an ELF file, so the record has to be found without section headers. The
  // record is appended with an explicit length because it may hold NUL bytes.
  return "\x7f"
         "NOTELF " +
         tag + std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

class VerInstallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.DriveC() + "/DIST");
    std::filesystem::create_directories(root_.DriveC() + "/ZELP");
    GetSystemDirectory();
  }
  std::string C(const std::string& rel) const { return root_.DriveC() + "/" + rel; }
  // Uses one name for source and destination and passes an empty temporary name, meaning no file
  // is left over from an earlier call. The default flag keeps any old copy in the current
  // directory.
  uint32_t Install(const char* name, uint16_t flags = VIFF_DONTDELETEOLD, const char* cur = "") {
    char temp[260] = "";
    uint16_t len = sizeof temp;
    return VerInstallFile(flags, name, name, "C:\\DIST\\", "C:\\ZELP", cur, temp, &len);
  }
  // Searching backwards from position 0 can match only at the start, so this is a prefix test. It
  // looks in C:\ZELP alone, the destination directory of these tests.
  bool NoTemporaryLeft() const {
    for (auto& e : std::filesystem::directory_iterator(C("ZELP")))
      if (e.path().filename().string().rfind("~zelpins", 0) == 0) return false;
    return true;
  }
  TempRoot root_;
};

struct Found {
  std::string cur, dest;
  uint16_t result;
};

// The lengths go in as buffer capacities and are passed by pointer. No Windows directory is given,
// and C:\ZELP stands as the application directory.
Found Find(uint16_t flags, const char* name) {
  char cur[260], dest[260];
  uint16_t curLen = sizeof cur, destLen = sizeof dest;
  uint16_t r = VerFindFile(flags, name, nullptr, "C:\\ZELP", cur, &curLen, dest, &destLen);
  return {cur, dest, r};
}

TEST_F(VerInstallTest, PrivateFileBelongsInTheApplicationDirectory) {
  Found f = Find(0, "zelpdial.exe");
  EXPECT_EQ(f.cur, "");
  EXPECT_EQ(f.dest, "C:\\ZELP");
  // The file is stored in upper case and looked up in lower case, so this also checks that the
  // search ignores case on the host file system.
  WriteHostFile(C("ZELP/ZELPDIAL.EXE"), "x");
  EXPECT_EQ(Find(0, "zelpdial.exe").cur, "C:\\ZELP");
}

TEST_F(VerInstallTest, SharedFileBelongsWhereItsSystemCopyIs) {
  Found absent = Find(VFFF_ISSHAREDFILE, "zelp2.dll");
  EXPECT_EQ(absent.cur, "");
  EXPECT_EQ(absent.dest, GetSystemDirectory());
  WriteHostFile(C("WINDOWS/SYSTEM/zelp2.dll"), "x");
  Found present = Find(VFFF_ISSHAREDFILE, "zelp2.dll");
  EXPECT_EQ(present.cur, GetSystemDirectory());
  EXPECT_EQ(present.dest, GetSystemDirectory());
  EXPECT_EQ(present.result & VFF_CURNEDEST, 0);
}

// The copy is found in one directory but belongs in another, and VFF_CURNEDEST must report that
// difference.
TEST_F(VerInstallTest, SharedFileOnlyInTheApplicationDirectoryIsNotWhereItBelongs) {
  WriteHostFile(C("ZELP/zelp2.dll"), "x");
  Found f = Find(VFFF_ISSHAREDFILE, "zelp2.dll");
  EXPECT_EQ(f.cur, "C:\\ZELP");
  EXPECT_EQ(f.dest, GetSystemDirectory());
  EXPECT_NE(f.result & VFF_CURNEDEST, 0);
}

TEST_F(VerInstallTest, SmallBufferIsReported) {
  char cur[4], dest[4];
  uint16_t curLen = sizeof cur, destLen = sizeof dest;
  uint16_t r = VerFindFile(0, "a.exe", nullptr, "C:\\ZELP", cur, &curLen, dest, &destLen);
  EXPECT_NE(r & VFF_BUFFTOOSMALL, 0);
  // Four bytes hold three characters and the NUL, so the path is cut to "C:\" and still
  // terminated.
  EXPECT_STREQ(dest, "C:\\");
}

TEST_F(VerInstallTest, InstallCopiesTheFileWithItsModeAndNoTemporaryFile) {
  WriteHostFile(C("DIST/zelpdial.exe"), Program<kV1>("a"));
  // The execute bit is set on the source so that the check below can tell whether the mode was
  // copied along with the contents.
  chmod(C("DIST/zelpdial.exe").c_str(), 0755);
  EXPECT_EQ(Install("zelpdial.exe"), 0u);
  EXPECT_EQ(ReadHostFile(C("ZELP/zelpdial.exe")), Program<kV1>("a"));
  struct stat st;
  ASSERT_EQ(stat(C("ZELP/zelpdial.exe").c_str(), &st), 0);
  EXPECT_NE(st.st_mode & S_IXUSR, 0u);
  EXPECT_TRUE(NoTemporaryLeft());
}

// One row of the version judgement: functions that make the source and target contents, and the
// exact result bits expected.
struct Judgement {
  const char* name;
  std::string (*source)(const std::string&);
  std::string (*target)(const std::string&);
  uint32_t expected;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Judgement& j, std::ostream* os) { *os << j.name; }

class VerInstallJudgement : public VerInstallTest,
                            public ::testing::WithParamInterface<Judgement> {};

// The tags "new" and "old" keep the two files different even when their versions are equal, so the
// contents show which one survived. A nonzero expected result means the target must be untouched.
TEST_P(VerInstallJudgement, ExistingFileIsKeptOrReplacedByVersion) {
  const Judgement& j = GetParam();
  WriteHostFile(C("DIST/zelp2.dll"), j.source("new"));
  WriteHostFile(C("ZELP/zelp2.dll"), j.target("old"));
  EXPECT_EQ(Install("zelp2.dll"), j.expected);
  EXPECT_EQ(ReadHostFile(C("ZELP/zelp2.dll")), j.expected ? j.target("old") : j.source("new"));
  EXPECT_TRUE(NoTemporaryLeft());
}

std::string Plain(const std::string& tag) { return "data " + tag; }

INSTANTIATE_TEST_SUITE_P(
    Cases, VerInstallJudgement,
    ::testing::Values(Judgement{"OlderSourceIsSrcOld", Program<kV1>, Program<kV2>,
                                VIF_SRCOLD | VIF_MISMATCH},
                      Judgement{"NewerSourceReplaces", Program<kV2>, Program<kV1>, 0},
                      Judgement{"EqualVersionReplaces", Program<kV2>, Program<kV2>, 0},
                      Judgement{"OtherTypeIsDiffType", Program<kV2App>, Program<kV2>,
                                VIF_DIFFTYPE | VIF_MISMATCH},
                      Judgement{"OtherLanguageIsDiffLang", Program<kV2German>, Program<kV2>,
                                VIF_DIFFLANG | VIF_MISMATCH},
                      Judgement{"FilesWithoutRecordReplace", Plain, Plain, 0},
                      Judgement{"TargetWithoutRecordIsReplaced", Program<kV1>, Plain, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VerInstallTest, ForceInstallsAnOlderSource) {
  WriteHostFile(C("DIST/zelp2.dll"), Program<kV1>("new"));
  WriteHostFile(C("ZELP/zelp2.dll"), Program<kV2>("old"));
  EXPECT_EQ(Install("zelp2.dll", VIFF_FORCEINSTALL), 0u);
  EXPECT_EQ(ReadHostFile(C("ZELP/zelp2.dll")), Program<kV1>("new"));
}

TEST_F(VerInstallTest, OlderSourceThanTheCopyInCurrentDirectoryIsSrcOld) {
  WriteHostFile(C("DIST/zelp2.dll"), Program<kV1>("new"));
  WriteHostFile(C("WINDOWS/zelp2.dll"), Program<kV2>("old"));
  EXPECT_EQ(Install("zelp2.dll", VIFF_DONTDELETEOLD, "C:\\WINDOWS"), VIF_SRCOLD | VIF_MISMATCH);
  EXPECT_FALSE(std::filesystem::exists(C("ZELP/zelp2.dll")));
}

// The order matters: the first call has to leave the old copy in place so that the second, without
// the keep flag, has something to delete.
TEST_F(VerInstallTest, CopyInCurrentDirectoryIsDeletedUnlessKept) {
  WriteHostFile(C("DIST/a.dll"), "new");
  WriteHostFile(C("WINDOWS/a.dll"), "old");
  EXPECT_EQ(Install("a.dll", VIFF_DONTDELETEOLD, "C:\\WINDOWS"), 0u);
  EXPECT_TRUE(std::filesystem::exists(C("WINDOWS/a.dll")));
  EXPECT_EQ(Install("a.dll", 0, "C:\\WINDOWS"), 0u);
  EXPECT_FALSE(std::filesystem::exists(C("WINDOWS/a.dll")));
}

TEST_F(VerInstallTest, ReadOnlyTargetIsWriteProtectedUntilForced) {
  WriteHostFile(C("DIST/a.hlp"), "new");
  WriteHostFile(C("ZELP/a.hlp"), "old");
  chmod(C("ZELP/a.hlp").c_str(), 0444);
  EXPECT_EQ(Install("a.hlp"), VIF_WRITEPROT);
  EXPECT_EQ(ReadHostFile(C("ZELP/a.hlp")), "old");
  EXPECT_EQ(Install("a.hlp", VIFF_FORCEINSTALL | VIFF_DONTDELETEOLD), 0u);
  EXPECT_EQ(ReadHostFile(C("ZELP/a.hlp")), "new");
}

TEST_F(VerInstallTest, MissingSourceCannotBeReadAndCreatesNothing) {
  // Tests the one bit, leaving room for others to be set beside it.
  EXPECT_NE(Install("gone.exe") & VIF_CANNOTREADSRC, 0u);
  EXPECT_FALSE(std::filesystem::exists(C("ZELP/gone.exe")));
  EXPECT_TRUE(NoTemporaryLeft());
}

// Calls VerInstallFile directly because the Install helper fixes the destination at C:\ZELP.
TEST_F(VerInstallTest, MissingDestinationDirectoryCannotBeCreated) {
  WriteHostFile(C("DIST/a.exe"), "x");
  char temp[260] = "";
  uint16_t len = sizeof temp;
  EXPECT_EQ(VerInstallFile(0, "a.exe", "a.exe", "C:\\DIST\\", "C:\\NOWHERE", "", temp, &len),
            VIF_CANNOTCREATE);
}

TEST_F(VerInstallTest, FullDiskKeepsTheOldFileWhole) {
  std::string big(64 * 1024, 'n');
  WriteHostFile(C("DIST/big.hlp"), big);
  WriteHostFile(C("ZELP/big.hlp"), "old");
  uint32_t result;
  {
    // The source is 64 KiB and the limit 4096 bytes, so the copy fails partway. The inner block
    // ends the limit object's life before the checks run.
    zelp::testing::FileSizeLimit full(4096);
    ASSERT_TRUE(full.Set());
    result = Install("big.hlp");
  }
  EXPECT_EQ(result, VIF_OUTOFSPACE);
  EXPECT_EQ(ReadHostFile(C("ZELP/big.hlp")), "old");
  EXPECT_TRUE(NoTemporaryLeft());
}

TEST_F(VerInstallTest, StaleTemporaryFileOfAnEarlierCallIsRemoved) {
  WriteHostFile(C("DIST/a.exe"), "x");
  WriteHostFile(C("ZELP/~zelpins.abc123"), "partial");
  // The buffer works both ways: it names the leftover file on entry, and must come back empty once
  // that file is gone and the install has succeeded.
  char temp[260] = "~zelpins.abc123";
  uint16_t len = sizeof temp;
  EXPECT_EQ(VerInstallFile(0, "a.exe", "a.exe", "C:\\DIST\\", "C:\\ZELP", "", temp, &len), 0u);
  EXPECT_TRUE(NoTemporaryLeft());
  EXPECT_STREQ(temp, "");
}

}  // namespace
}  // namespace zelp
