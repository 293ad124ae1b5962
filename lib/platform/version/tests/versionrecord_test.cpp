// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/versionrecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "bytefiles.h"
#include "platform/testing/tempdir.h"

namespace zelp {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Checks the version record from both ends: an image built at compile time from kDecl is compared
// byte by byte, decoded and damaged, and a program file named by ZELP_VERSION_FIXTURE is read from
// disk, whole or altered. Tests that decode or damage the image work on a fresh copy from Image(),
// so one damaged case cannot affect the next. The file tests write their altered copies into a
// TempDir and leave the fixture as it is. RecordOffset finds the bytes to cut or overwrite by
// decoding at successive offsets, so it has to run before the damage is done.
constexpr VersionDeclaration kDecl{
    .fileVersion = {1, 2, 3, 4},
    .productVersion = {1, 0, 0, 0},
    .fileType = VFT_DLL,
    .strings = {{{"FileDescription", "Test DLL"}, {"ProductName", "ZELP Test"}, {"Comments", ""}}}};
// The size is a template argument, so it is computed from the declaration before the image is
// built. The three pairs take 25 + 22 + 10 bytes and the closing NUL one more, 58 in all; 80 + 58
// = 138 is rounded up to 140, which leaves two bytes of padding.
constexpr auto kImage = BuildVersionRecord<VersionRecordSize(kDecl)>(kDecl);

std::vector<unsigned char> Image() { return {kImage.begin(), kImage.end()}; }

TEST(VersionRecord, ImageStartsWithMagicLengthAndFixedSignature) {
  ASSERT_EQ(kImage.size() % 4, 0u);
  EXPECT_EQ(std::memcmp(kImage.data(), "ZELPVERS", 8), 0);
  // Only the low two bytes of the four-byte length are compared, which is enough for 140 (0x8C,
  // 0x00).
  EXPECT_EQ(kImage[8] | kImage[9] << 8, int(kImage.size()));
  const unsigned char signature[] = {0xBD, 0x04, 0xEF, 0xFE};  // little-endian 0xFEEF04BD
  EXPECT_EQ(std::memcmp(&kImage[16], signature, 4), 0);
  // The block name follows the fixed block: 16 bytes before it plus its 52 bytes give offset 68.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&kImage[68]), 8), "040904E4");
}

TEST(VersionRecord, DecodesToWhatWasDeclared) {
  auto r = DecodeVersionRecord(Image());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->fixed.signature, kFixedInfoSignature);
  EXPECT_EQ(r->fixed.strucVersion, kFixedInfoStrucVersion);
  EXPECT_EQ(r->fixed.fileVersion, (FileVersion{{1, 2, 3, 4}}));
  EXPECT_EQ(r->fixed.productVersion, (FileVersion{{1, 0, 0, 0}}));
  EXPECT_EQ(r->fixed.fileFlagsMask, VS_FFI_FILEFLAGSMASK);
  EXPECT_EQ(r->fixed.fileOS, VOS_ZELP_LINUX);
  EXPECT_EQ(r->fixed.fileType, VFT_DLL);
  EXPECT_EQ(r->translation, "040904E4");
  EXPECT_EQ(r->Language(), 0x0409);
  EXPECT_EQ(r->CodePage(), 0x04E4);
  using Strings = std::vector<std::pair<std::string, std::string>>;
  // The pair with the empty value must survive: an empty value is valid, while an empty key ends
  // the table. The nine unused entries of the declaration must leave no trace.
  EXPECT_EQ(
      r->strings,
      (Strings{{"FileDescription", "Test DLL"}, {"ProductName", "ZELP Test"}, {"Comments", ""}}));
}

TEST(VersionRecord, EveryCutOfTheImageIsRejected) {
  auto bytes = Image();
  // Cuts below 80 bytes fail because the header is incomplete; from 80 to 139 the header is whole,
  // but its stored length of 140 exceeds the bytes given.
  for (size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(DecodeVersionRecord(std::span(bytes.data(), n))) << "cut at " << n;
  }
}

TEST(VersionRecord, InconsistentHeadersAreRejected) {
  struct Case {
    const char* what;
    std::function<void(std::vector<unsigned char>&)> damage;
  };
  // Offsets follow the byte layout: length at 8, format at 12, fixed length at 14, signature at
  // 16, block name at 68, table length at 76. For example, adding 4 to b[8] claims 144 bytes where
  // 140 exist, and b[77] = 0x10 turns the table length 0x3A into 0x103A, far above the 60 bytes
  // after the header.
  const Case cases[] = {
      {"magic", [](auto& b) { b[0] = 'X'; }},
      {"length beyond the bytes", [](auto& b) { b[8] += 4; }},
      {"length below the header", [](auto& b) { b[8] = 40, b[9] = 0; }},
      {"format", [](auto& b) { b[12] = 2; }},
      {"fixed block length", [](auto& b) { b[14] = 51; }},
      {"fixed signature", [](auto& b) { b[16] ^= 1; }},
      {"block name not hex", [](auto& b) { b[70] = 'G'; }},
      {"empty string table", [](auto& b) { b[76] = b[77] = b[78] = b[79] = 0; }},
      {"table longer than the record", [](auto& b) { b[77] = 0x10; }},
      {"table without its end",
       [](auto& b) {
         // Starting at 80 keeps the header valid, so the failure comes from the table itself: with
         // no NUL left, the first key never ends.
         std::replace(b.begin() + 80, b.end(), (unsigned char)0, (unsigned char)'x');
       }},
  };
  for (const Case& c : cases) {
    auto bytes = Image();
    c.damage(bytes);
    EXPECT_FALSE(DecodeVersionRecord(bytes)) << c.what;
  }
}

TEST(VersionRecord, FindIgnoresCase) {
  auto r = DecodeVersionRecord(Image());
  ASSERT_TRUE(r);
  // Find returns a null pointer for an absent key, so this must stop the test before the
  // dereference below.
  ASSERT_TRUE(r->Find("productname"));
  EXPECT_EQ(*r->Find("productname"), "ZELP Test");
  EXPECT_EQ(r->Find("CompanyName"), nullptr);
}

TEST(VersionRecord, VerQueryValueFollowsBlockPaths) {
  auto r = DecodeVersionRecord(Image());
  ASSERT_TRUE(r);
  struct Case {
    const char* path;
    std::optional<std::string> want;
  };
  // An empty string that exists must come back as "" and not as nullopt. A path must also name the
  // record's own block (040704E4 does not match) and go down to a single key; a block alone or the
  // bare root gives nothing.
  const Case cases[] = {
      {"\\StringFileInfo\\040904E4\\FileDescription", "Test DLL"},
      {"\\stringfileinfo\\040904e4\\PRODUCTNAME", "ZELP Test"},
      {"/StringFileInfo/040904E4/Comments", ""},
      {"\\VarFileInfo\\Translation", "040904E4"},
      {"\\StringFileInfo\\040704E4\\FileDescription", std::nullopt},
      {"\\StringFileInfo\\040904E4\\CompanyName", std::nullopt},
      {"\\StringFileInfo\\040904E4", std::nullopt},
      {"\\", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(VerQueryValue(*r, c.path), c.want) << c.path;
}

TEST(VersionRecord, ReadsTheRecordAProgramCarries) {
  VersionReadStatus status{};
  auto r = ReadVersionRecord(ZELP_VERSION_FIXTURE, &status);
  ASSERT_TRUE(r);
  EXPECT_EQ(status, VersionReadStatus::Ok);
  // 300 does not fit in one byte, so this also shows that a version part keeps its high bits.
  EXPECT_EQ(r->fixed.fileVersion, (FileVersion{{2, 5, 300, 7}}));
  EXPECT_EQ(r->fixed.productVersion, (FileVersion{{2, 5, 0, 0}}));
  EXPECT_EQ(r->fixed.fileFlags, VS_FF_PRERELEASE);
  EXPECT_EQ(r->fixed.fileType, VFT_APP);
  EXPECT_EQ(VerQueryValue(*r, "\\StringFileInfo\\040904E4\\CompanyName"), "ZELP Test Works");
  EXPECT_EQ(VerQueryValue(*r, "\\StringFileInfo\\040904E4\\OriginalFilename"), "FIXTURE.EXE");
  EXPECT_EQ(r->strings.size(), 7u);
}

TEST(VersionRecord, FilesWithoutARecordSayWhy) {
  TempDir dir;
  WriteBytes(dir.File("readme.txt"), {'h', 'e', 'l', 'l', 'o', '\n'});
  // A stray magic, as any program holding the reader has among its constants, is not a record.
  const std::string stray = "....ZELPVERS................................";
  WriteBytes(dir.File("stray.bin"), {stray.begin(), stray.end()});
  struct Case {
    std::string path;
    VersionReadStatus want;
  };
  const Case cases[] = {
      {dir.File("readme.txt"), VersionReadStatus::NoRecord},
      {dir.File("stray.bin"), VersionReadStatus::NoRecord},
      {dir.File("missing.exe"), VersionReadStatus::CannotOpen},
      {"/bin/true", VersionReadStatus::NoRecord},  // an ELF program built elsewhere
  };
  for (const Case& c : cases) {
    // Starts as Ok, which no case expects, so a status left unwritten fails the comparison.
    VersionReadStatus status = VersionReadStatus::Ok;
    EXPECT_FALSE(ReadVersionRecord(c.path, &status)) << c.path;
    EXPECT_EQ(status, c.want) << c.path;
  }
}

// Offset of the record inside a program file.
size_t RecordOffset(const std::vector<unsigned char>& file) {
  // The bound is a sum because file.size() - kVersionHeaderBytes would wrap around for a file
  // shorter than a header; here such a file just skips the loop.
  for (size_t at = 0; at + kVersionHeaderBytes <= file.size(); ++at) {
    // The span runs to the end of the file, since the decoder takes the record's length from its
    // header and accepts bytes after it.
    if (DecodeVersionRecord(std::span(file).subspan(at))) return at;
  }
  return std::string::npos;
}

TEST(VersionRecord, FoundByScanningWhenSectionHeadersAreLost) {
  TempDir dir;
  auto file = ReadBytes(ZELP_VERSION_FIXTURE);
  ASSERT_GT(file.size(), 64u);
  // The size check above keeps this range inside the file. A zero offset means there is no section
  // header table, so the section cannot be looked up by name and the record must turn up in the
  // scan.
  std::fill(file.begin() + 0x28, file.begin() + 0x30, 0);  // e_shoff of an ELF64 header
  WriteBytes(dir.File("noheaders"), file);
  auto r = ReadVersionRecord(dir.File("noheaders"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->fixed.fileVersion, (FileVersion{{2, 5, 300, 7}}));
}

TEST(VersionRecord, TruncatedProgramReportsDamage) {
  TempDir dir;
  auto file = ReadBytes(ZELP_VERSION_FIXTURE);
  size_t at = RecordOffset(file);
  ASSERT_NE(at, std::string::npos);
  // 40 bytes keep the magic, format and fixed length but not the whole 80-byte header. Decoding
  // therefore fails, while the scan still recognises the start of a record, which separates
  // Damaged from NoRecord.
  file.resize(at + 40);
  WriteBytes(dir.File("cut"), file);
  VersionReadStatus status{};
  EXPECT_FALSE(ReadVersionRecord(dir.File("cut"), &status));
  EXPECT_EQ(status, VersionReadStatus::Damaged);
}

TEST(VersionRecord, OverwrittenRecordReportsDamage) {
  TempDir dir;
  auto file = ReadBytes(ZELP_VERSION_FIXTURE);
  size_t at = RecordOffset(file);
  ASSERT_NE(at, std::string::npos);
  // The header stays whole and still announces a record; the 120 bytes after it lose their NULs,
  // so the string table no longer decodes.
  std::fill(file.begin() + long(at + kVersionHeaderBytes), file.begin() + long(at + 200), 'x');
  WriteBytes(dir.File("overwritten"), file);
  VersionReadStatus status{};
  EXPECT_FALSE(ReadVersionRecord(dir.File("overwritten"), &status));
  EXPECT_EQ(status, VersionReadStatus::Damaged);
}

}  // namespace
}  // namespace zelp
