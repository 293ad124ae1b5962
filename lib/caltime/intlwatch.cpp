// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/intlwatch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/asciicase.h"
#include "platform/directorychanges.h"

namespace zelp {

namespace {

constexpr uint32_t kDirectoryEvents = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE |
                                      IN_DELETE | IN_DELETE_SELF | IN_MOVE_SELF;

// The watch itself ended (directory removed or moved): from now on only time stamps tell.
constexpr uint32_t kWatchGone = IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF | IN_Q_OVERFLOW;

std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool IntlWatch::Stamp::operator==(const Stamp& o) const {
  return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
         modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
}

IntlWatch::IntlWatch(std::string winIniPath)
    : path_(std::move(winIniPath)), fileName_(FileNameOf(path_)) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ >= 0 && inotify_add_watch(fd_, DirectoryOf(path_).c_str(), kDirectoryEvents) < 0) {
    close(fd_);
    fd_ = -1;
  }
  stamp_ = ReadStamp();
}

IntlWatch::~IntlWatch() {
  if (fd_ >= 0) close(fd_);
}

IntlWatch::Stamp IntlWatch::ReadStamp() const {
  Stamp s;
  struct stat st {};
  if (stat(path_.c_str(), &st) != 0) return s;
  s.exists = true;
  s.device = st.st_dev;
  s.inode = st.st_ino;
  s.size = st.st_size;
  s.modified = st.st_mtim;
  return s;
}

// Reads every waiting event; true when one concerns WIN.INI (any case) or ends the watch.
bool IntlWatch::DrainEvents() {
  alignas(inotify_event) char buffer[4096];
  bool changed = false;
  bool gone = false;
  for (;;) {
    ssize_t n = read(fd_, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      break;
    }
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      if (event->mask & kWatchGone) gone = true;
      if (event->len > 0 && EqualsNoCaseAscii(event->name, fileName_)) changed = true;
      at += sizeof(inotify_event) + event->len;
    }
  }
  if (gone) {
    close(fd_);
    fd_ = -1;
    changed = true;
  }
  return changed;
}

bool IntlWatch::Changed() {
  bool changed;
  if (fd_ >= 0) {
    changed = DrainEvents();
    if (fd_ < 0) stamp_ = ReadStamp();  // the watch just ended: time stamps from here on
  } else {
    Stamp now = ReadStamp();
    changed = !(now == stamp_);
    stamp_ = now;
  }
  // The profile functions learn of changes on their own thread: what this watch has seen, they
  // must have seen too before the caller reads the new settings.
  if (changed) TakeInDirectoryChanges();
  return changed;
}

}  // namespace zelp
