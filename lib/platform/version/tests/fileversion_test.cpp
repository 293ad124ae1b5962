// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/fileversion.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

// Checks the version number type and its text forms, mostly through tables of cases. Each table
// row is printed on failure, so a broken row can be told from its neighbours.
TEST(FileVersion, HalvesMatchTheFixedBlockLayout) {
  FileVersion v{{1, 2, 3, 4}};
  EXPECT_EQ(v.Ms(), 0x00010002u);
  EXPECT_EQ(v.Ls(), 0x00030004u);
  EXPECT_EQ(FileVersion::FromMsLs(0x00010002u, 0x00030004u), v);
}

TEST(FileVersion, ComparesPartByPartMostSignificantFirst) {
  struct Case {
    FileVersion a, b;
    int sign;
  };
  // In the third row the first part decides, 2 against 1, although all later parts of the other
  // version are at their maximum.
  const Case cases[] = {
      {{{1, 0, 0, 0}}, {{1, 0, 0, 0}}, 0},
      {{{1, 0, 0, 0}}, {{1, 0, 0, 1}}, -1},
      {{{2, 0, 0, 0}}, {{1, 65535, 65535, 65535}}, 1},
      {{{3, 1, 0, 0}}, {{3, 10, 0, 0}}, -1},  // parts are numbers, 1 < 10
      {{{0, 0, 1, 0}}, {{0, 0, 0, 9}}, 1},
  };
  for (const Case& c : cases) {
    int r = CompareFileVersions(c.a, c.b);
    // Only the sign of the result is promised, so it is reduced to -1, 0 or 1 before comparing.
    EXPECT_EQ((r > 0) - (r < 0), c.sign)
        << FormatFileVersion(c.a) << " vs " << FormatFileVersion(c.b);
    // Keeps operator<=> in step with CompareFileVersions on which version is older.
    EXPECT_EQ((c.a <=> c.b) < 0, c.sign < 0);
  }
}

TEST(FileVersion, ParsesUpToFourDecimalParts) {
  struct Case {
    const char* text;
    std::optional<FileVersion> want;
  };
  // The refused texts sit at the edges: 65536 is one above the largest part, "1.2.3.4.5" has one
  // part too many, and "1.2 " fails on its trailing space.
  const Case cases[] = {
      {"1.0.0.0", FileVersion{{1, 0, 0, 0}}},
      {"1.00", FileVersion{{1, 0, 0, 0}}},
      {"3.01", FileVersion{{3, 1, 0, 0}}},
      {"7", FileVersion{{7, 0, 0, 0}}},
      {"65535.1.2.3", FileVersion{{65535, 1, 2, 3}}},
      {"", std::nullopt},
      {"65536", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"1..2", std::nullopt},
      {"1.", std::nullopt},
      {"v1", std::nullopt},
      {"1.2 ", std::nullopt},
      {"-1", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseFileVersion(c.text), c.want) << '"' << c.text << '"';
}

TEST(FileVersion, FormatsAllFourParts) {
  EXPECT_EQ(FormatFileVersion({{1, 0, 0, 0}}), "1.0.0.0");
  EXPECT_EQ(FormatFileVersion({{3, 1, 65535, 12}}), "3.1.65535.12");
}

}  // namespace
}  // namespace zelp
