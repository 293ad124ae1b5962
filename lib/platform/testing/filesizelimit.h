// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A full disk for one test, without a file system of its own: while a FileSizeLimit lives, no
// file of this process may grow past the limit, and a write past it fails (EFBIG) instead of
// raising SIGXFSZ. Set it around the write under test only, as it holds for every file.
#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace zelp::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved_;
    small.rlim_cur = bytes;
    set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Set() const { return set_; }

 private:
  struct rlimit saved_;
  void (*previous_)(int);
  bool set_ = false;
};

}  // namespace zelp::testing
