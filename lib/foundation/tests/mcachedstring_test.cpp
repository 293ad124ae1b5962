// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/mcachedstring.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "platform/stringtable.h"

namespace zelp {
namespace {

// Entries 1000 .. 1199 read "old <n>"; a later table overrides some with "new <n>".
struct TableText {
  std::array<std::string, 200> texts;
  std::array<StringResource, 200> entries;
  TableText(const char* prefix) {
    for (int i = 0; i < 200; ++i) {
      texts[i] = prefix + std::to_string(1000 + i);
      entries[i] = {static_cast<uint16_t>(1000 + i), texts[i]};
    }
  }
};

class MCachedStringTest : public testing::Test {
 protected:
  void SetUp() override {
    // Static, so the table's texts and entries outlive the single test that first builds them.
    static const TableText oldTable("old ");
    RegisterStringTable(oldTable.entries);
    // The cache is shared by all the tests, so a text left by an earlier one could answer a load
    // here.
    ClearStringCache();
  }
  void TearDown() override { ClearStringCache(); }

  static void OverrideAll() {
    static const TableText newTable("new ");
    RegisterStringTable(newTable.entries);
  }
};

TEST_F(MCachedStringTest, LoadsAnEntryByNumber) {
  MString text;
  EXPECT_TRUE(text.LoadFromResource(1005));
  EXPECT_EQ(text, "old 1005");
  EXPECT_EQ(MString(MStringId{1006}), "old 1006");
}

TEST_F(MCachedStringTest, MissingEntryLeavesTheStringUnchangedAndIsNotCached) {
  MString text("kept");
  // 999 is one below the table's first number, 1000.
  EXPECT_FALSE(text.LoadFromResource(999));
  EXPECT_EQ(text, "kept");
  EXPECT_TRUE(CachedStringNumbers().empty());
}

TEST_F(MCachedStringTest, LongEntryIsCutTo254Characters) {
  // The number 1300 lies outside 1000 .. 1199, so this table overrides none of the fixture's
  // entries.
  static const std::string longText(400, 'L');
  static const StringResource table[] = {{1300, longText}};
  RegisterStringTable(table);
  MString text;
  EXPECT_TRUE(text.LoadFromResource(1300));
  EXPECT_EQ(text.GetLength(), 254);
}

TEST_F(MCachedStringTest, HitServesTheCachedTextAndMovesTheEntryToTheEnd) {
  MString text;
  text.LoadFromResource(1001);
  text.LoadFromResource(1002);
  OverrideAll();
  // The two loads left the order 1001, 1002. This hit moves 1001 behind 1002, and "old" proves
  // that the newer table was not read.
  EXPECT_TRUE(text.LoadFromResource(1001));
  EXPECT_EQ(text, "old 1001");  // from the cache, not the table
  EXPECT_EQ(CachedStringNumbers(), (std::vector<uint16_t>{1002, 1001}));
}

TEST_F(MCachedStringTest, The151stStringDropsTheLeastRecentlyUsed) {
  MString text;
  // Fills the cache exactly, with 1000 .. 1149, the oldest first.
  for (int n = 1000; n < 1000 + kStringCacheSize; ++n) text.LoadFromResource(n);
  EXPECT_EQ(CachedStringNumbers().size(), 150u);
  text.LoadFromResource(1000);  // now the most recent: 1001 is the oldest
  // One string too many: 1001 goes, which leaves 1002 .. 1149, 1000, 1150.
  text.LoadFromResource(1150);
  const std::vector<uint16_t> numbers = CachedStringNumbers();
  ASSERT_EQ(numbers.size(), 150u);
  EXPECT_EQ(numbers.front(), 1002);
  EXPECT_EQ(numbers.back(), 1150);
  // From here the prefix tells the source: "old" is a cache hit, "new" a fresh load.
  OverrideAll();
  // This load drops 1002, now the oldest, so 1000 is still there for the check below.
  EXPECT_TRUE(text.LoadFromResource(1001));
  EXPECT_EQ(text, "new 1001");  // dropped, so loaded again
  EXPECT_TRUE(text.LoadFromResource(1000));
  EXPECT_EQ(text, "old 1000");  // still cached
}

TEST(MCachedStringEntryTest, CloneIsANewEntryWithTheSameNumberAndText) {
  MCachedString entry(7, MString("seven"));
  MRef<MObject> clone = entry.Clone();
  // Clone returns a base reference. The pointer is borrowed, and clone keeps the object alive.
  auto* copy = dynamic_cast<MCachedString*>(clone.Get());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &entry);
  EXPECT_EQ(copy->GetNumber(), 7);
  EXPECT_EQ(copy->GetText(), "seven");
  EXPECT_TRUE(copy->IsEqual(entry));
}

}  // namespace
}  // namespace zelp
