// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The directory watcher: one inotify descriptor, one detached thread that sleeps in poll(2) on it
// and bumps the counters of the directories its events name. Watcher and counters are never
// freed (the thread may outlive main). A forked child has no thread: its counters die with the
// parent's watcher and it starts a watcher of its own when it next asks for one.
#include "platform/directorychanges.h"

#include <poll.h>
#include <pthread.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace zelp {
namespace {

constexpr uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE |
                             IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;

struct Watcher {
  int fd = -1;
  std::atomic<bool> alive{true};
  std::mutex mapMutex;  // the two maps
  std::unordered_map<std::string, DirectoryChangeCounter*> byDirectory;
  std::unordered_map<int, DirectoryChangeCounter*> byWatch;
  std::vector<DirectoryChangeCounter*> ended;  // no longer counting, still pointed at by callers
  std::mutex drainMutex;                       // held from reading events until they are counted
};

std::mutex gStartMutex;
Watcher* gWatcher = nullptr;
bool gNoInotify = false;

void Forget(Watcher& w, int watch, DirectoryChangeCounter* counter) {
  counter->End();
  w.ended.push_back(counter);
  w.byWatch.erase(watch);
  for (auto it = w.byDirectory.begin(); it != w.byDirectory.end();)
    it = it->second == counter ? w.byDirectory.erase(it) : std::next(it);
}

void Drain(Watcher& w) {
  alignas(inotify_event) char buffer[8192];
  for (;;) {
    ssize_t n = read(w.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    std::lock_guard lock(w.mapMutex);
    for (ssize_t at = 0; at + ssize_t(sizeof(inotify_event)) <= n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += ssize_t(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {  // events were lost: anything may have changed
        for (auto& [watch, counter] : w.byWatch) counter->Bump();
        continue;
      }
      auto it = w.byWatch.find(event->wd);
      if (it == w.byWatch.end()) continue;
      DirectoryChangeCounter* counter = it->second;
      counter->Bump();
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT)) {
        // The path no longer names this directory: a later watch of it starts anew.
        if (!(event->mask & IN_IGNORED)) inotify_rm_watch(w.fd, event->wd);
        Forget(w, event->wd, counter);
      }
    }
  }
}

void Run(Watcher* w) {
  pollfd p{w->fd, POLLIN, 0};
  for (;;) {
    if (poll(&p, 1, -1) < 0 && errno != EINTR) break;
    std::lock_guard lock(w->drainMutex);
    Drain(*w);
  }
  w->alive.store(false, std::memory_order_release);
}

void BeforeFork() { gStartMutex.lock(); }
void AfterForkInParent() { gStartMutex.unlock(); }
void AfterForkInChild() {
  if (gWatcher) {
    gWatcher->alive.store(false, std::memory_order_release);
    close(gWatcher->fd);
    gWatcher = nullptr;
  }
  gStartMutex.unlock();
}

// Caller holds gStartMutex.
void Start() {
  static bool forkHandlers =
      (pthread_atfork(BeforeFork, AfterForkInParent, AfterForkInChild), true);
  (void)forkHandlers;
  int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd < 0) {
    gNoInotify = true;
    return;
  }
  auto* w = new Watcher;
  w->fd = fd;
  try {
    std::thread(Run, w).detach();
  } catch (const std::system_error&) {
    close(fd);
    delete w;
    gNoInotify = true;
    return;
  }
  gWatcher = w;
}

}  // namespace

bool DirectoryChangeCounter::Live() const {
  return live_.load(std::memory_order_acquire) && watcherAlive_->load(std::memory_order_acquire);
}

const DirectoryChangeCounter* WatchDirectory(const std::string& hostDir) {
  std::lock_guard start(gStartMutex);
  if (!gWatcher && !gNoInotify) Start();
  if (!gWatcher || !gWatcher->alive.load()) return nullptr;
  Watcher& w = *gWatcher;
  std::lock_guard lock(w.mapMutex);
  if (auto it = w.byDirectory.find(hostDir); it != w.byDirectory.end()) return it->second;
  int watch = inotify_add_watch(w.fd, hostDir.c_str(), kEvents | IN_ONLYDIR);
  if (watch < 0) return nullptr;
  DirectoryChangeCounter*& counter = w.byWatch[watch];  // the same directory under another path
  if (!counter) counter = new DirectoryChangeCounter(&w.alive);
  w.byDirectory[hostDir] = counter;
  return counter;
}

void TakeInDirectoryChanges() {
  Watcher* w;
  {
    std::lock_guard start(gStartMutex);
    w = gWatcher;
  }
  if (!w) return;
  std::lock_guard lock(w->drainMutex);
  Drain(*w);
}

}  // namespace zelp
