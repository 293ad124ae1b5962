// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/scratchbitmappool.h"

#include <gtest/gtest.h>

#include <QPixmap>

namespace zelp {
namespace {

// Real pixmaps, counted; failNext makes the next creation fail as an exhausted screen would.
struct CountingAllocator {
  int made = 0;
  bool failNext = false;
  ScratchBitmapPool::Allocator Get() {
    // The lambda keeps a pointer to this object, so the allocator has to outlive the pool that
    // calls it. The tests declare it before the pool for that reason: locals are destroyed in
    // reverse order.
    return [this](int w, int h) {
      // The flag clears itself, so just one creation fails. That failure is not added to made,
      // which counts real pixmaps alone.
      if (failNext) {
        failNext = false;
        return QPixmap();
      }
      ++made;
      return QPixmap(w, h);
    };
  }
};

TEST(ScratchBitmapPoolTest, SmallerRequestReusesReleasedBitmapOfSameOrientation) {
  CountingAllocator alloc;
  ScratchBitmapPool pool(alloc.Get());
  QPixmap* first = pool.Acquire(40, 12);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(pool.Release(first), 1);
  EXPECT_EQ(pool.Acquire(10, 5), first);
  // 10 x 5 fits inside the released 40 x 12, so the second request creates nothing and the count
  // stays at 1.
  EXPECT_EQ(alloc.made, 1);
}

TEST(ScratchBitmapPoolTest, OtherOrientationTakesEmptySlot) {
  CountingAllocator alloc;
  ScratchBitmapPool pool(alloc.Get());
  QPixmap* wide = pool.Acquire(40, 12);
  pool.Release(wide);
  QPixmap* tall = pool.Acquire(12, 40);
  ASSERT_NE(tall, nullptr);
  EXPECT_NE(tall, wide);
  EXPECT_EQ(alloc.made, 2);
  EXPECT_FALSE(pool.SlotAt(1).wide);
  // The longer side of 12 x 40, here the height because the slot is not wide.
  EXPECT_EQ(pool.SlotAt(1).largest, 40);
}

TEST(ScratchBitmapPoolTest, FifthNestedPainterGetsNothing) {
  CountingAllocator alloc;
  ScratchBitmapPool counted(alloc.Get());
  // Nothing is released in this loop, so four bitmaps are in use at once, 20 to 23 pixels wide.
  for (int i = 0; i < 4; ++i) EXPECT_NE(counted.Acquire(20 + i, 10), nullptr);
  EXPECT_EQ(counted.Acquire(20, 10), nullptr);
  // Still 4: the refused request did not reach the allocator.
  EXPECT_EQ(alloc.made, 4);
}

TEST(ScratchBitmapPoolTest, TightestFreeFitOfSameOrientationWins) {
  CountingAllocator alloc;
  ScratchBitmapPool pool(alloc.Get());
  QPixmap* big = pool.Acquire(100, 20);
  QPixmap* mid = pool.Acquire(50, 20);
  QPixmap* small = pool.Acquire(30, 20);
  // All three are free before the next request, so the sizes alone decide which one is handed out.
  pool.Release(big);
  pool.Release(mid);
  pool.Release(small);
  EXPECT_EQ(pool.Acquire(40, 10), mid);  // 30 is too short, 100 fits less tightly
  EXPECT_EQ(alloc.made, 3);
}

TEST(ScratchBitmapPoolTest, WithoutAFitTheLargestOfSameOrientationGrowsKeepingItsSides) {
  CountingAllocator alloc;
  ScratchBitmapPool pool(alloc.Get());
  // This one has the larger area, 1800 pixels against 800, but the shorter long side, 60 against
  // 80. The test thus tells apart choosing by longest side and choosing by area.
  QPixmap* a = pool.Acquire(60, 30);
  QPixmap* b = pool.Acquire(80, 10);
  pool.Release(a);
  pool.Release(b);
  QPixmap* grown = pool.Acquire(200, 12);
  ASSERT_NE(grown, nullptr);
  const ScratchBitmapPool::Slot& slot = pool.SlotAt(1);  // the 80 x 10 one was the largest
  EXPECT_EQ(slot.bitmap.get(), grown);
  EXPECT_EQ(slot.width, 200);
  // Each side is the larger of old and new: 200 from 80 and 200, 12 from 10 and 12.
  EXPECT_EQ(slot.height, 12);
  EXPECT_EQ(slot.largest, 200);
  EXPECT_EQ(pool.SlotAt(0).width, 60);  // untouched
}

TEST(ScratchBitmapPoolTest, GrowingKeepsTheOldBitmapsLargerSide) {
  CountingAllocator alloc;
  ScratchBitmapPool pool(alloc.Get());
  // The bitmap goes straight back, which leaves slot 0 free and holding 50 x 40.
  pool.Release(pool.Acquire(50, 40));
  QPixmap* grown = pool.Acquire(60, 10);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(grown->width(), 60);
  // The request asked for 10 rows, but the old bitmap had 40 and the grown one must not lose them.
  EXPECT_EQ(grown->height(), 40);
  EXPECT_EQ(pool.SlotAt(0).largest, 60);  // of the request as asked
}

TEST(ScratchBitmapPoolTest, NonPositiveSidesGetNothing) {
  CountingAllocator alloc;
  ScratchBitmapPool pool(alloc.Get());
  // Spelling out the type of the first pair lets the compiler deduce the list's element type; the
  // bare braces then convert to it.
  for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {-3, 4}, {4, -3}})
    EXPECT_EQ(pool.Acquire(w, h), nullptr);
  EXPECT_EQ(alloc.made, 0);
}

TEST(ScratchBitmapPoolTest, FailedCreationLeavesTheSlotEmptyAndALaterCallRetries) {
  CountingAllocator alloc;
  ScratchBitmapPool pool(alloc.Get());
  pool.Release(pool.Acquire(10, 10));
  // Set after the first bitmap exists, so the failure hits the attempt to grow 10 x 10 to 30 x 30.
  alloc.failNext = true;
  EXPECT_EQ(pool.Acquire(30, 30), nullptr);
  // The old 10 x 10 bitmap is gone too, not kept as a fallback.
  EXPECT_EQ(pool.SlotAt(0).bitmap, nullptr);
  EXPECT_FALSE(pool.SlotAt(0).inUse);
  EXPECT_NE(pool.Acquire(30, 30), nullptr);
}

TEST(ScratchBitmapPoolTest, ReleaseTellsPoolBitmapsFromOthers) {
  CountingAllocator alloc;
  ScratchBitmapPool pool(alloc.Get());
  QPixmap stranger(5, 5);
  EXPECT_EQ(pool.Release(&stranger), 0);
  EXPECT_EQ(pool.Release(nullptr), 0);
  QPixmap* own = pool.Acquire(5, 5);
  EXPECT_EQ(pool.Release(own), 1);
  EXPECT_FALSE(pool.SlotAt(0).inUse);
}

}  // namespace
}  // namespace zelp
