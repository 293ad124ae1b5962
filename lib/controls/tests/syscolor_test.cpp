// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/syscolor.h"

#include <gtest/gtest.h>

#include <vector>

#include "classiclookfixture.h"

namespace zelp {
namespace {

// Checks that a cached colour is fetched from its source once and then kept. The fixture installs
// a source that records each index it is asked for, so the tests can count fetches as well as
// compare colours. The cache and source outlive a single test, so both are reset around each
// fixture test. The desktop test runs without the fixture and reads the colours directly.
class SysColorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearSysColorCache();
    SetSysColorSource([this](int index) {
      reads.push_back(index);
      return index == COLOR_BTNTEXT ? Rgb(0, 0, 0) : Rgb(1, 2, index);
    });
  }
  void TearDown() override {
    // The lambda holds this fixture's address, so it must not stay installed after the test.
    SetSysColorSource({});
    ClearSysColorCache();
  }
  std::vector<int> reads;
};

TEST_F(SysColorTest, ColourIsReadOnceUntilTheCacheIsCleared) {
  EXPECT_EQ(GetCachedSysColor(COLOR_BTNFACE), Rgb(1, 2, 15));
  EXPECT_EQ(GetCachedSysColor(COLOR_BTNFACE), Rgb(1, 2, 15));
  EXPECT_EQ(reads, std::vector<int>{COLOR_BTNFACE});
  ClearSysColorCache();
  GetCachedSysColor(COLOR_BTNFACE);
  EXPECT_EQ(reads.size(), 2u);
}

TEST_F(SysColorTest, BlackCountsAsNotReadYet) {
  GetCachedSysColor(COLOR_BTNTEXT);
  GetCachedSysColor(COLOR_BTNTEXT);
  // A cached black cannot be told from an unfilled entry, so the second call fetches again.
  EXPECT_EQ(reads.size(), 2u);
}

TEST_F(SysColorTest, IndexOutsideTheTableIsZero) {
  EXPECT_EQ(GetCachedSysColor(21), 0u);
  EXPECT_EQ(GetCachedSysColor(-1), 0u);
  EXPECT_TRUE(reads.empty());
}

TEST(SysColorDesktopTest, ClassicLookGivesTheClassicColours) {
  UseClassicLook();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), Rgb(192, 192, 192));
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), Rgb(128, 128, 128));
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), Rgb(255, 255, 255));
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), Rgb(0, 0, 128));
}

}  // namespace
}  // namespace zelp
