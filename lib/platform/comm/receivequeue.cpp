// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/receivequeue.h"

#include <algorithm>
#include <cstring>

namespace zelp {

// Holds received bytes in a ring described by the oldest byte's position and a count, so a full
// and an empty ring stay distinct. Filling takes FreeSpans, a write into those pieces and then
// Commit, with no other change to the queue in between; Put does all three.
ReceiveQueue::ReceiveQueue(size_t capacity) : ring_(std::max<size_t>(capacity, 1)) {}

std::array<std::span<uint8_t>, 2> ReceiveQueue::FreeSpans() {
  size_t tail = (head_ + size_) % ring_.size();
  size_t room = Room();
  // With capacity 8, head_ 2 and size_ 3, tail is 5 and room 5: three bytes go at the end, two at
  // the start.
  size_t first = std::min(room, ring_.size() - tail);
  return {std::span<uint8_t>(ring_.data() + tail, first),
          std::span<uint8_t>(ring_.data(), room - first)};
}

void ReceiveQueue::Commit(size_t count) { size_ += std::min(count, Room()); }

size_t ReceiveQueue::Put(const uint8_t* bytes, size_t count) {
  size_t done = 0;
  for (std::span<uint8_t> span : FreeSpans()) {
    size_t part = std::min(span.size(), count - done);
    if (part > 0) std::memcpy(span.data(), bytes + done, part);
    done += part;
  }
  Commit(done);
  return done;
}

size_t ReceiveQueue::Take(uint8_t* into, size_t count) {
  size_t taken = std::min(count, size_);
  size_t first = std::min(taken, ring_.size() - head_);
  std::memcpy(into, ring_.data() + head_, first);
  std::memcpy(into + first, ring_.data(), taken - first);
  head_ = (head_ + taken) % ring_.size();
  size_ -= taken;
  if (size_ == 0) head_ = 0;  // the next fill reads into one piece
  return taken;
}

}  // namespace zelp
