// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Change counters of host directories, kept by one inotify watcher thread per process: a
// directory's counter goes up whenever one of its entries is created, written, changed in its
// attributes, removed or renamed. Code that caches what it read from a file compares counters in
// memory, with no system call, to know whether the file may have changed. Events reach the
// counters microseconds after the change; TakeInDirectoryChanges() takes in at once every change
// made so far. Without inotify, in the child of a fork, or once a directory itself goes away, its
// counter is not live and callers check the file itself.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace zelp {

class DirectoryChangeCounter {
 public:
  uint64_t Value() const { return value_.load(std::memory_order_acquire); }
  // False when changes are no longer counted: the caller must look at the file itself.
  bool Live() const;

  // For the watcher only.
  void Bump() { value_.fetch_add(1, std::memory_order_acq_rel); }
  void End() { live_.store(false, std::memory_order_release); }
  explicit DirectoryChangeCounter(const std::atomic<bool>* watcherAlive)
      : watcherAlive_(watcherAlive) {}

 private:
  std::atomic<uint64_t> value_{0};
  std::atomic<bool> live_{true};
  const std::atomic<bool>* watcherAlive_;
};

// The counter of hostDir, watched from now on; nullptr when it cannot be watched. A counter is
// never freed, so the pointer may be kept.
const DirectoryChangeCounter* WatchDirectory(const std::string& hostDir);

// Counts every change made before this call (a program that has just rewritten a file by other
// means than the profile functions calls it before reading the file through them).
void TakeInDirectoryChanges();

}  // namespace zelp
