// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/elfsection.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bytefiles.h"
#include "platform/testing/tempdir.h"

namespace zelp {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Runs ReadElfSection on the built fixture program and on files written to a temporary directory,
// some of them altered copies of that program. The cases cover a section that is found, names that
// nearly match, and files that must be refused with a particular status.
TEST(ElfSection, FindsANamedSectionOfAProgram) {
  auto r = ReadElfSection(ZELP_VERSION_FIXTURE, ".zelp_version");
  ASSERT_EQ(r.status, ElfSectionStatus::Found);
  ASSERT_GE(r.contents.size(), 8u);
  EXPECT_EQ(std::memcmp(r.contents.data(), "ZELPVERS", 8), 0);
}

// One name is a character shorter than the real one and the other a character longer, so a
// comparison that stopped at the end of either string would be caught.
TEST(ElfSection, NameMustMatchWhole) {
  EXPECT_EQ(ReadElfSection(ZELP_VERSION_FIXTURE, ".zelp_versio").status,
            ElfSectionStatus::NoSection);
  EXPECT_EQ(ReadElfSection(ZELP_VERSION_FIXTURE, ".zelp_version2").status,
            ElfSectionStatus::NoSection);
  EXPECT_EQ(ReadElfSection(ZELP_VERSION_FIXTURE, ".text").status, ElfSectionStatus::Found);
}

TEST(ElfSection, ReportsFilesItCannotUse) {
  TempDir dir;
  WriteBytes(dir.File("text"), {'#', '!', '/', 'b', 'i', 'n'});
  auto head = ReadBytes(ZELP_VERSION_FIXTURE);
  head.resize(200);  // the ELF header survives, the section headers are gone
  WriteBytes(dir.File("cut"), head);
  auto bad = ReadBytes(ZELP_VERSION_FIXTURE);
  // The identification bytes 0 to 3 stay intact, which is why the expected status is Damaged and
  // not NotElf.
  bad[4] = 3;  // neither 32 nor 64 bit
  WriteBytes(dir.File("badclass"), bad);
  struct Case {
    std::string path;
    ElfSectionStatus want;
  };
  const Case cases[] = {
      {dir.File("missing"), ElfSectionStatus::CannotOpen},
      {dir.File("text"), ElfSectionStatus::NotElf},
      {dir.File("cut"), ElfSectionStatus::Damaged},
      {dir.File("badclass"), ElfSectionStatus::Damaged},
      {"/", ElfSectionStatus::CannotOpen},  // a directory is no file
  };
  for (const Case& c : cases) {
    auto r = ReadElfSection(c.path, ".zelp_version");
    EXPECT_EQ(r.status, c.want) << c.path;
    // A refused file must not hand back partly read bytes along with its status.
    EXPECT_TRUE(r.contents.empty()) << c.path;
  }
}

}  // namespace
}  // namespace zelp
