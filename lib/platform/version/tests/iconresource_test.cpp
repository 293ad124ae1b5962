// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/version/iconresource.h"

#include <gtest/gtest.h>

#include <cstring>

#include "bytefiles.h"

namespace zelp {
namespace {

using testing::ReadBytes;

// Tests icon records from both ends: the byte layout BuildIconRecord produces, and what the
// readers get back from a built program. The record built here stays in this test and is compared
// byte by byte.
constexpr unsigned char kTiny[] = {'<', 's', 'v', 'g', '/', '>'};
constexpr auto kRecord = BuildIconRecord(100, "svg", kTiny);

TEST(IconResource, RecordHasHeaderImageAndPadding) {
  ASSERT_EQ(kRecord.size(), 32u);  // 24 header + 6 image, padded to 4
  EXPECT_EQ(std::memcmp(kRecord.data(), "ZELPICON", 8), 0);
  EXPECT_EQ(kRecord[8], 32);
  // The id is stored low byte first, so 100 is the bytes 100 and 0.
  EXPECT_EQ(kRecord[12] | kRecord[13] << 8, 100);
  EXPECT_EQ(std::memcmp(&kRecord[16], "svg\0", 4), 0);
  EXPECT_EQ(kRecord[20], 6);
  EXPECT_EQ(std::memcmp(&kRecord[24], kTiny, 6), 0);
  // The image ends at offset 24 + 6 = 30, which leaves bytes 30 and 31 as padding.
  EXPECT_EQ(kRecord[30], 0);
}

TEST(IconResource, ReadsTheIconGroupAProgramCarries) {
  auto icon = ReadIconResource(ZELP_VERSION_FIXTURE, 7);
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->groupId, 7);
  EXPECT_EQ(icon->format, "svg");
  EXPECT_EQ(icon->image, ReadBytes(ZELP_VERSION_FIXTURE_ICON));
}

TEST(IconResource, AbsentGroupsAndFilesGiveNothing) {
  EXPECT_FALSE(ReadIconResource(ZELP_VERSION_FIXTURE, 100));
  EXPECT_TRUE(ReadIconResources("/bin/true").empty());
  EXPECT_TRUE(ReadIconResources("/nonexistent/program").empty());
}

}  // namespace
}  // namespace zelp
