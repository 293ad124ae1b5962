// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/timestrings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <cstring>
#include <vector>

#include "caltime/format.h"
#include "caltime/timestringstable.h"
#include "freshroot.h"

namespace zelp {
namespace {

// Exercises the shared time string library from acquisition to release: when the table counts as
// locked, how entries are copied into small buffers, and what is reported when the table is
// missing, damaged or cut short. Tests that need other table bytes install them before the first
// acquisition, since the library looks the resource up only then. TearDown puts the built-in table
// back, because the override may still point at a vector local to the finished test body.
class TimeStringsTest : public FreshRootTest {
 protected:
  void TearDown() override {
    OverrideTimeStringsResource(std::nullopt);
    FreshRootTest::TearDown();
  }
  std::vector<uint8_t> Copy() {
    auto t = BuiltInTimeStrings();
    return std::vector<uint8_t>(t.begin(), t.end());
  }
};

TEST_F(TimeStringsTest, TableIsLockedOnlyWhileKeptLocked) {
  EXPECT_FALSE(TimeStringsLocked());
  {
    // This reference is taken without keeping the lock, so it raises the reference count but
    // leaves the table unlocked. The nested acquisition is the one that locks it.
    TimeStringsReference program;
    EXPECT_FALSE(TimeStringsLocked());
    AcquireTimeStrings(true);
    EXPECT_TRUE(TimeStringsLocked());
    ReleaseTimeStrings();
    EXPECT_FALSE(TimeStringsLocked());
  }
  EXPECT_TRUE(errors_.empty());
}

TEST_F(TimeStringsTest, ReleaseWithoutAcquireDoesNothing) {
  // The count must stay at zero here. If it went to -1, the following acquisition would not be
  // seen as the first and the library would not start.
  ReleaseTimeStrings();
  AcquireTimeStrings(true);
  EXPECT_TRUE(TimeStringsLocked());
  ReleaseTimeStrings();
  EXPECT_FALSE(TimeStringsLocked());
}

TEST_F(TimeStringsTest, GetTimeStringWithoutLockReportsInternalError) {
  char out[16] = "x";
  EXPECT_EQ(GetTimeString(out, sizeof out, 0, true), 0);
  EXPECT_STREQ(out, "");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], Error(16, 0));
}

struct CopyCase {
  unsigned room;
  unsigned index;
  bool mayCut;
  const char* text;
  int result;
  // True when exactly one error is expected; a cut or refused copy is not an error.
  bool error;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
  *os << "entry " << c.index << " into " << c.room;
}

class GetTimeStringTest : public TimeStringsTest, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(GetTimeStringTest, CopiesCutOrRefuses) {
  const CopyCase& c = GetParam();
  std::array<char, 32> out;
  // The filler makes a write past the room visible. With room 0 the byte checked below is out[0],
  // so it also shows that nothing was written.
  out.fill('#');
  AcquireTimeStrings(true);
  EXPECT_EQ(GetTimeString(out.data(), c.room, c.index, c.mayCut), c.result);
  ReleaseTimeStrings();
  // With no room not even a terminator is written, so out holds no string to compare.
  if (c.room > 0) {
    EXPECT_STREQ(out.data(), c.text);
  }
  EXPECT_EQ(out[c.room], '#') << "wrote past the room";
  EXPECT_EQ(errors_.size(), c.error ? 1u : 0u);
}

// "September" has 9 characters and needs a room of 10 with its terminator. Index 111 is the first
// one past the table.
INSTANTIATE_TEST_SUITE_P(
    Rooms, GetTimeStringTest,
    ::testing::Values(CopyCase{16, 8, true, "September", 9, false},
                      CopyCase{10, 8, true, "September", 9, false},  // exact fit
                      CopyCase{9, 8, true, "Septembe", 8, false},    // one short: cut
                      CopyCase{9, 8, false, "", 0, false},           // one short, no cutting
                      CopyCase{1, 8, true, "", 0, false}, CopyCase{0, 8, true, "", 0, false},
                      CopyCase{16, 111, true, "", 0, true},
                      CopyCase{16, 65535, true, "", 0, true}));

TEST_F(TimeStringsTest, MissingTableFailsToInitializeAndFormatsNothing) {
  // An empty span stands for a missing resource, unlike nullopt, which selects the built-in table.
  OverrideTimeStringsResource(std::span<const uint8_t>());
  char out[32] = "x";
  EXPECT_EQ(Format(AbsTime(), out, sizeof out, "%lD"), 0);
  EXPECT_STREQ(out, "");
  ASSERT_FALSE(errors_.empty());
  EXPECT_EQ(errors_[0], Error(17, 0));
}

TEST_F(TimeStringsTest, DamagedHeaderFailsToInitialize) {
  struct {
    std::size_t at;
    // The changes give, in turn, signature 0x7FFE, signature 0x00FF, count 110 and count 367 (111
    // + 256).
    uint8_t value;
  } damages[] = {{0, 0xFE}, {1, 0x00}, {2, 110}, {3, 1}};
  for (const auto& d : damages) {
    std::vector<uint8_t> bytes = Copy();
    bytes[d.at] = d.value;
    OverrideTimeStringsResource(bytes);
    errors_.clear();
    char out[32] = "x";
    EXPECT_EQ(Format(AbsTime(), out, sizeof out, "%M"), 0) << "byte " << d.at;
    EXPECT_STREQ(out, "");
    ASSERT_FALSE(errors_.empty());
    EXPECT_EQ(errors_[0].first, 17);
    EXPECT_FALSE(TimeStringsLocked());
  }
}

TEST_F(TimeStringsTest, TruncatedTableIsNeverReadPastItsEnd) {
  std::vector<uint8_t> bytes = Copy();
  // Texts start at byte 448 and the full month names take 74 bytes, so "Jan" occupies bytes 522 to
  // 524 and survives the cut at 530.
  bytes.resize(530);  // header intact, texts gone after the month abbreviations
  OverrideTimeStringsResource(bytes);
  char out[32] = "x";
  EXPECT_EQ(Format(AbsTime(), out, sizeof out, "%M"), 3);  // "Jan" lies in the first bytes
  EXPECT_STREQ(out, "Jan");
  EXPECT_EQ(Format(AbsTime(), out, sizeof out, "%lZ"), 0);  // "Eastern" lies beyond the end
  EXPECT_STREQ(out, "");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], Error(16, 0));
}

TEST_F(TimeStringsTest, TwoBytesOfTableAreNoTable) {
  // These bytes form the right signature, but the entry count is absent. Even a pattern without
  // directives then yields nothing.
  std::vector<uint8_t> bytes = {0xFF, 0x7F};
  OverrideTimeStringsResource(bytes);
  char out[8] = "x";
  EXPECT_EQ(Format(AbsTime(), out, sizeof out, "ab"), 0);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(errors_.at(0).first, 17);
}

}  // namespace
}  // namespace zelp
