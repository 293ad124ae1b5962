// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the replacements of one file (a rename onto its name, or a close after writing it), read
// from an inotify watch on its directory: how many times a settings file was written.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <string>

namespace zelp::testing {

class RewriteCounter {
 public:
  explicit RewriteCounter(const std::string& hostPath) {
    const size_t slash = hostPath.find_last_of('/');
    name_ = hostPath.substr(slash + 1);
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0 && inotify_add_watch(fd_, hostPath.substr(0, slash).c_str(),
                                      IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~RewriteCounter() {
    if (fd_ >= 0) close(fd_);
  }
  RewriteCounter(const RewriteCounter&) = delete;
  RewriteCounter& operator=(const RewriteCounter&) = delete;

  bool Ok() const { return fd_ >= 0; }
  // The rewrites since the last call.
  int Take() {
    alignas(inotify_event) char buffer[4096];
    int count = 0;
    for (;;) {
      const ssize_t n = read(fd_, buffer, sizeof buffer);
      if (n <= 0) break;
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name_ == event->name) ++count;
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
    return count;
  }

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace zelp::testing
