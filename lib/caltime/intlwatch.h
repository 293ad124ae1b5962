// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Watches WIN.INI for changes on disk, so that a running program picks up new [intl] settings
// without a restart. It watches the Windows directory with inotify (the profile engine replaces
// WIN.INI by rename, so the file itself cannot be watched) and exposes the descriptor for an
// event loop to poll; without inotify it compares the file's identity and time stamp on each look.
#pragma once

#include <string>
#include <sys/types.h>
#include <ctime>

namespace zelp {

class IntlWatch {
 public:
  // Starts watching the host file winIniPath (its directory must exist).
  explicit IntlWatch(std::string winIniPath);
  ~IntlWatch();
  IntlWatch(const IntlWatch&) = delete;
  IntlWatch& operator=(const IntlWatch&) = delete;

  // Readable when an event waits; -1 when the watch runs on file time stamps alone.
  int Fd() const { return fd_; }

  // True when WIN.INI may have changed since the last look; never blocks.
  bool Changed();

 private:
  struct Stamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const Stamp& o) const;
  };

  bool DrainEvents();
  Stamp ReadStamp() const;

  std::string path_;
  std::string fileName_;
  int fd_ = -1;
  Stamp stamp_;
};

}  // namespace zelp
