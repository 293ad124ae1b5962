// bench_window_moves: how often the dialer's settings file is written while its main window is
// dragged. The dialer starts on a fresh ZELP root (offscreen unless a display is given), shows its
// window, and the window is moved 50 times, the events of each move handled before the next; the
// rewrites of ZELPDIAL.INI are counted (renames into its directory, through inotify) up to the
// first paint, during the moves, and once the idle time after them has passed, then at exit.
// Goal: 50 moves cause at most 2 writes, none before the first paint.
//   bench_window_moves [--moves N]
#include <sys/inotify.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/countoptions.h"
#include "bench/phonelistapp.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "platform/desktop/profilewritebehind.h"
#include "platform/profile.h"

namespace {

// Counts the settings file's replacements, read from an inotify watch on its directory.
class RewriteCounter {
 public:
  explicit RewriteCounter(const std::string& host) {
    size_t slash = host.find_last_of('/');
    name_ = host.substr(slash + 1);
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0)
      inotify_add_watch(fd_, host.substr(0, slash).c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~RewriteCounter() {
    if (fd_ >= 0) close(fd_);
  }
  bool Ok() const { return fd_ >= 0; }
  int Take() {
    alignas(inotify_event) char buffer[4096];
    int count = 0;
    for (;;) {
      ssize_t n = read(fd_, buffer, sizeof buffer);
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

void RunEventsFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  long moves = 50;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--moves", &moves}},
                                     "bench_window_moves [--moves N]"))
    return 2;
  zelp::bench::PhoneListApp app(argc, argv, 20);
  if (!app.Ok()) return 1;
  const char* settings = zelp::bench::PhoneListApp::kSettings;
  zelp::WritePrivateProfileString("Modem Settings", "Port", "1", settings);
  zelp::WritePrivateProfileString("ZELP Dialer", "Left", "40", settings);
  zelp::WritePrivateProfileString("ZELP Dialer", "Top", "50", settings);
  RewriteCounter rewrites(zelp::ResolveProfilePath(settings));
  if (!rewrites.Ok()) {
    std::fprintf(stderr, "bench_window_moves: no inotify\n");
    return 1;
  }

  zelp::ADialerApp dialer;
  if (!dialer.StartUp() || !dialer.MainWindow()) {
    std::fprintf(stderr, "bench_window_moves: the dialer did not start\n");
    return 1;
  }
  zelp::ADialerFrame* frame = dialer.MainWindow();
  QCoreApplication::processEvents();  // shown and painted
  const int beforePaint = rewrites.Take();

  for (long i = 0; i < moves; ++i) {
    frame->move(60 + int(i % 100) * 3, 70 + int(i % 37));
    QCoreApplication::processEvents();
  }
  const int duringMoves = rewrites.Take();
  RunEventsFor(zelp::kProfileWriteBehindIdleMs * 2);
  const int settled = rewrites.Take();
  char left[16];
  zelp::GetPrivateProfileString("ZELP Dialer", "Left", "", left, sizeof left, settings);
  frame->close();
  dialer.ShutDown();
  zelp::FlushProfileWrites();
  const int atExit = rewrites.Take();

  const int total = duringMoves + settled + atExit;
  std::printf("goal: %ld moves cause at most 2 writes, none before the first paint (left now %s)\n",
              moves, left);
  std::printf(
      "moves=%ld writes_before_paint=%d writes_during_moves=%d writes_settled=%d writes_at_exit=%d "
      "writes=%d\n",
      moves, beforePaint, duringMoves, settled, atExit, total);
  return beforePaint == 0 && total <= 2 ? 0 : 1;
}
