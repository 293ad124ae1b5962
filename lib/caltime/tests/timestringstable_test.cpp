// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/timestringstable.h"

#include <gtest/gtest.h>

#include <array>

namespace zelp {
namespace {

// Checks the built-in table byte by byte against its layout, then the lookup of single entries in
// sound and damaged tables. Word decodes the low byte first and does so apart from the library's
// own decoder, so the layout checks do not lean on the code they examine. No fixture is needed,
// because these functions are given their table directly and no acquisition takes place.
unsigned Word(std::span<const uint8_t> t, std::size_t at) { return t[at] | (t[at + 1] << 8); }

TEST(TimeStringsTableTest, HeaderCarriesSignatureAndEntryCount) {
  auto t = BuiltInTimeStrings();
  ASSERT_EQ(t.size(), 1600u);
  EXPECT_EQ(Word(t, 0), 0x7FFFu);
  EXPECT_EQ(Word(t, 2), 111u);
  EXPECT_TRUE(TimeStringsHeaderValid(t));
}

TEST(TimeStringsTableTest, TextsSitBackToBackAndUse1593Bytes) {
  auto t = BuiltInTimeStrings();
  std::size_t expectedOffset = 0;
  for (unsigned i = 0; i < 111; ++i) {
    // Entry i keeps its length at byte 4 + 4i and its offset at 6 + 4i. Each offset must equal the
    // sum of the lengths before it, which rules out gaps and overlaps.
    EXPECT_EQ(Word(t, 6 + i * 4), expectedOffset) << "entry " << i;
    expectedOffset += Word(t, 4 + i * 4);
  }
  EXPECT_EQ(448 + expectedOffset, 1593u);
  for (std::size_t i = 1593; i < 1600; ++i) EXPECT_EQ(t[i], 0) << "byte " << i;
}

// The samples sit mostly at the edges of the groups, so a text added or dropped in the middle
// shifts a later index and fails here.
TEST(TimeStringsTableTest, EntriesHoldTheirTexts) {
  struct {
    unsigned index;
    std::string_view text;
  } cases[] = {{0, "January"},
               {11, "December"},
               {12, "Jan"},
               {23, "Dec"},
               {24, "Sunday"},
               {30, "Saturday"},
               {31, "Sun"},
               {37, "Sat"},
               {38, ","},
               {39, "st"},
               {42, "th"},
               {45, "of the"},
               {47, "the last"},
               {54, "years"},
               {61, "year"},
               {62, "AM"},
               {63, "PM"},
               {64, "%h:%ln"},
               {67, "%lM %d, %ly"},
               {68, "GMT+12"},
               {80, "GMT"},
               {81, "GMT-1"},
               {84, "Atlantic"},
               {85, "Eastern"},
               {91, "Bering"},
               {92, "Calendar Time Library"},
               {103, "Invalid format directive: %%%c."},
               {108, "Assertion failure in Calendar Time Library:\n\r%.*s"},
               {110, "Failure to initialize Calendar Time Library."}};
  for (const auto& c : cases) {
    auto text = TimeStringEntry(BuiltInTimeStrings(), c.index);
    ASSERT_TRUE(text.has_value()) << c.index;
    EXPECT_EQ(*text, c.text) << c.index;
  }
  EXPECT_FALSE(TimeStringEntry(BuiltInTimeStrings(), 111).has_value());
}

TEST(TimeStringsTableTest, DamagedEntryIsNotReadPastTheTable) {
  std::array<uint8_t, 1600> bytes{};
  auto built = BuiltInTimeStrings();
  std::copy(built.begin(), built.end(), bytes.begin());
  // Length 0x7FFF is 32767, far beyond the 1600 bytes. Entry 6 stays readable because it carries
  // its own offset and does not depend on the length of entry 5.
  bytes[4 + 5 * 4] = 0xFF;  // entry 5: length 0xFF..
  bytes[4 + 5 * 4 + 1] = 0x7F;
  EXPECT_FALSE(TimeStringEntry(bytes, 5).has_value());
  EXPECT_EQ(*TimeStringEntry(bytes, 6), "July");
  // Entry 50 would occupy bytes 204 to 207, past the 100 that remain.
  std::span<const uint8_t> cut(bytes.data(), 100);  // the entry list itself is cut
  EXPECT_FALSE(TimeStringEntry(cut, 50).has_value());
  EXPECT_FALSE(TimeStringsHeaderValid(std::span<const uint8_t>(bytes.data(), 3)));
}

}  // namespace
}  // namespace zelp
