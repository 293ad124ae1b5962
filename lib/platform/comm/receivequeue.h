// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ReceiveQueue: a comm port's receive queue, a ring of the fixed size OpenComm was given, which
// the port fills from the device in one read and serves ReadComm from. Its memory is taken once:
// it never holds more than its capacity, so a flooding modem waits in the device, not in memory.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zelp {

class ReceiveQueue {
 public:
  // A capacity of 0 makes a queue of one byte: a port always has somewhere to receive into.
  explicit ReceiveQueue(size_t capacity);

  size_t Capacity() const { return ring_.size(); }
  size_t Size() const { return size_; }
  size_t Room() const { return ring_.size() - size_; }
  bool Empty() const { return size_ == 0; }
  bool Full() const { return size_ == ring_.size(); }

  // The free room in arrival order, as at most two pieces (the second may be empty) for one
  // scatter read; then Commit says how many bytes were put there.
  std::array<std::span<uint8_t>, 2> FreeSpans();
  void Commit(size_t count);
  // Copies in what fits of bytes; returns how many fitted.
  size_t Put(const uint8_t* bytes, size_t count);
  // Moves up to count of the oldest bytes out; returns how many.
  size_t Take(uint8_t* into, size_t count);
  void Clear() { head_ = size_ = 0; }

 private:
  std::vector<uint8_t> ring_;
  size_t head_ = 0;  // the oldest byte
  size_t size_ = 0;
};

}  // namespace zelp
