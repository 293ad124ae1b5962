// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The receive queue's ring: bounded by its capacity, bytes out in arrival order across the ring's
// end, and free room handed out as at most two pieces for one scatter read.
#include <gtest/gtest.h>

#include <string>

#include "platform/comm/receivequeue.h"

namespace zelp {
namespace {

size_t PutText(ReceiveQueue& queue, const std::string& text) {
  return queue.Put(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string TakeText(ReceiveQueue& queue, size_t count) {
  std::string text(count, '\0');
  text.resize(queue.Take(reinterpret_cast<uint8_t*>(text.data()), count));
  return text;
}

TEST(ReceiveQueueTest, NeverHoldsMoreThanItsCapacity) {
  ReceiveQueue queue(4);
  EXPECT_EQ(PutText(queue, "ABCDEF"), 4u);
  EXPECT_TRUE(queue.Full());
  EXPECT_EQ(queue.Room(), 0u);
  EXPECT_EQ(PutText(queue, "G"), 0u);
  queue.Commit(100);
  EXPECT_EQ(queue.Size(), 4u);
  EXPECT_EQ(TakeText(queue, 10), "ABCD");
  EXPECT_TRUE(queue.Empty());
}

TEST(ReceiveQueueTest, BytesComeOutInArrivalOrderAcrossTheRingEnd) {
  ReceiveQueue queue(8);
  PutText(queue, "012345");
  EXPECT_EQ(TakeText(queue, 4), "0123");
  EXPECT_EQ(PutText(queue, "6789AB"), 6u);  // runs past the end of the ring
  EXPECT_EQ(queue.Size(), 8u);
  EXPECT_EQ(TakeText(queue, 3), "456");
  EXPECT_EQ(TakeText(queue, 8), "789AB");
  EXPECT_EQ(TakeText(queue, 1), "");
}

TEST(ReceiveQueueTest, FreeSpansCoverTheRoomInArrivalOrder) {
  ReceiveQueue queue(8);
  PutText(queue, "012345");
  TakeText(queue, 4);  // "45" left in the middle of the ring
  auto spans = queue.FreeSpans();
  ASSERT_EQ(spans[0].size(), 2u);
  ASSERT_EQ(spans[1].size(), 4u);
  EXPECT_EQ(spans[0].size() + spans[1].size(), queue.Room());
  const std::string came = "abcde";
  spans[0][0] = 'a';
  spans[0][1] = 'b';
  for (size_t i = 0; i < 3; ++i) spans[1][i] = static_cast<uint8_t>(came[2 + i]);
  queue.Commit(5);
  EXPECT_EQ(TakeText(queue, 8), "45abcde");
}

TEST(ReceiveQueueTest, EmptiedQueueOffersItsWholeRoomInOnePiece) {
  ReceiveQueue queue(8);
  PutText(queue, "012345");
  TakeText(queue, 6);
  auto spans = queue.FreeSpans();
  EXPECT_EQ(spans[0].size(), 8u);
  EXPECT_TRUE(spans[1].empty());
  PutText(queue, "xyz");
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(queue.FreeSpans()[0].size(), 8u);
  EXPECT_EQ(TakeText(queue, 3), "");
}

TEST(ReceiveQueueTest, CapacityOfZeroStillReceivesOneByteAtATime) {
  ReceiveQueue queue(0);
  EXPECT_EQ(queue.Capacity(), 1u);
  EXPECT_EQ(PutText(queue, "OK"), 1u);
  EXPECT_EQ(TakeText(queue, 2), "O");
  EXPECT_EQ(PutText(queue, "K"), 1u);
  EXPECT_EQ(TakeText(queue, 2), "K");
}

}  // namespace
}  // namespace zelp
