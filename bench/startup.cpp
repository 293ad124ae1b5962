// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_startup: the dialer's start-up against windows of the same toolkit. Each program starts
// as its own process, several times, alternating, each run with a fresh ZELP root, fresh XDG
// directories and a private session bus, on the X server of $DISPLAY (run it under xvfb-run).
// Time is from fork to the program's first painted frame: the first drawing into its first
// top-level window (an X Damage report on the window whose _NET_WM_PID is the child), after the
// server mapped it; the map's time is reported too. Memory is the child's peak RSS (wait4),
// taken 200 ms after the paint. Medians; the dialer and the same-widgets window start one right
// after the other, taking turns at going first, and paint_ratio is the median of those pairs'
// ratios. The main baseline is a plain window of the toolkit holding the kinds of widgets the
// dialer shows (goal: paint_ratio, the dialer's first paint against that window's, at most 1.05);
// the bare_ ratios compare with an empty window, which loads no font at all, the text_ ratios with
// one holding a label. --entries N gives the dialer a phone list of N entries instead of five
// names.
//   bench_startup [--runs N] [--entries N]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bench/countoptions.h"
#include "bench/privatebus.h"
#include "bench/scratchenvironment.h"
#include "bench/stageddialer.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kSettle = std::chrono::milliseconds(200);
constexpr int kMapTimeoutMs = 30000;

struct Sample {
  double mapMs = 0;
  double paintMs = 0;
  long rssKb = 0;
};

// True when the child has ended; it stays a zombie for the caller's wait4.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

fs::path OwnDirectory() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Sees every top-level window the server creates and maps, and the first drawing into each,
// from before the child starts.
class MapWatcher {
 public:
  MapWatcher() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
    int damageError = 0;
    if (!XDamageQueryExtension(display_, &damageEvent_, &damageError)) {
      XCloseDisplay(display_);
      display_ = nullptr;
      return;
    }
    pidAtom_ = XInternAtom(display_, "_NET_WM_PID", False);
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
  }
  ~MapWatcher() {
    if (display_) XCloseDisplay(display_);
  }
  bool Ok() const { return display_ != nullptr; }

  // Drops the events of earlier runs.
  void Drain() {
    XSync(display_, False);
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
    }
  }

  // The times a window of pid was mapped and first drawn into; nothing on time-out or when the
  // child ends first.
  std::optional<std::pair<Clock::time_point, Clock::time_point>> WaitForPaint(pid_t pid) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kMapTimeoutMs);
    Window mapped = None;
    Clock::time_point mapTime;
    while (Clock::now() < deadline) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
          // Watched from its creation, so no drawing after the map goes unseen.
          XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && mapped == None && !event.xmap.override_redirect &&
                   WindowPid(event.xmap.window) == pid) {
          mapped = event.xmap.window;
          mapTime = Clock::now();
        } else if (event.type == damageEvent_ + XDamageNotify && mapped != None &&
                   reinterpret_cast<XDamageNotifyEvent&>(event).drawable == mapped) {
          return std::make_pair(mapTime, Clock::now());
        }
      }
      if (Ended(pid)) return std::nullopt;
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 50);
    }
    return std::nullopt;
  }

 private:
  Display* display_;
  Atom pidAtom_ = None;
  int damageEvent_ = 0;

  long WindowPid(Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display_, window, pidAtom_, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32 && count == 1)
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    if (data) XFree(data);
    return pid;
  }
};

// One start of program in a fresh environment; nothing on failure.
std::optional<Sample> RunOnce(MapWatcher& watcher, const fs::path& program, const fs::path& scratch,
                              const char* argument = nullptr) {
  zelp::bench::PrivateBus bus;
  if (!bus.Ok()) return std::nullopt;
  const zelp::bench::ScratchEnvironment environment(scratch, bus.Address());
  watcher.Drain();

  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    environment.Apply("xcb");
    if (std::FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), 1);
      dup2(fileno(null), 2);
    }
    execl(program.c_str(), program.c_str(), argument, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return std::nullopt;
  const auto painted = watcher.WaitForPaint(pid);
  if (painted) std::this_thread::sleep_for(kSettle);
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!painted) {
    std::fprintf(stderr, "%s painted no window\n", program.c_str());
    return std::nullopt;
  }
  auto ms = [&](Clock::time_point at) {
    return std::chrono::duration<double, std::milli>(at - start).count();
  };
  return Sample{ms(painted->first), ms(painted->second), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 5;
  long entries = 0;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--runs", &runs}, {"--entries", &entries}},
                                     "bench_startup [--runs N] [--entries N]"))
    return 2;
  MapWatcher watcher;
  if (!watcher.Ok()) {
    std::fprintf(stderr,
                 "bench_startup: no X display with the Damage extension (run under xvfb-run -a)\n");
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / "zelp-startup-XXXXXX").string();
  const fs::path base = mkdtemp(pattern.data());
  const fs::path bare = OwnDirectory() / "bench_bare_window";
  const zelp::bench::StagedDialer dialer(OwnDirectory(), base / "program");
  if (!dialer.Ok()) {
    std::fprintf(stderr, "bench_startup: no zelpdial next to %s\n", OwnDirectory().c_str());
    return 2;
  }

  std::vector<double> bareMs, bareKb, textMs, textKb, widgetsMs, widgetsKb, dialMs, dialKb;
  std::vector<double> widgetsMapMs, dialMapMs, pairedRatios;
  int status = 0;
  // One run of each first, not counted: it fills the font and file caches for both alike.
  for (int run = -1; run < runs && status == 0; ++run) {
    const auto b = RunOnce(watcher, bare, base / "scratch");
    const auto t = RunOnce(watcher, bare, base / "scratch", "--text");
    // The dialer and the same-widgets window take turns at going first.
    dialer.Configure(entries);
    std::optional<Sample> w, d;
    if (run % 2 == 0) w = RunOnce(watcher, bare, base / "scratch", "--widgets");
    d = RunOnce(watcher, dialer.Program(), base / "scratch");
    if (run % 2 != 0) w = RunOnce(watcher, bare, base / "scratch", "--widgets");
    if (!b || !t || !w || !d) {
      status = 1;
      break;
    }
    if (run < 0) continue;
    bareMs.push_back(b->paintMs);
    bareKb.push_back(double(b->rssKb));
    textMs.push_back(t->paintMs);
    textKb.push_back(double(t->rssKb));
    widgetsMs.push_back(w->paintMs);
    widgetsKb.push_back(double(w->rssKb));
    widgetsMapMs.push_back(w->mapMs);
    dialMs.push_back(d->paintMs);
    dialKb.push_back(double(d->rssKb));
    dialMapMs.push_back(d->mapMs);
    // Each dialer start against the window started just before it: a machine that slows down or
    // speeds up during the runs moves both alike.
    pairedRatios.push_back(d->paintMs / w->paintMs);
    std::printf("run=%d bare_ms=%.1f text_ms=%.1f widgets_map_ms=%.1f widgets_ms=%.1f "
                "widgets_rss_kb=%ld dial_map_ms=%.1f dial_ms=%.1f dial_rss_kb=%ld\n",
                run + 1, b->paintMs, t->paintMs, w->mapMs, w->paintMs, w->rssKb, d->mapMs,
                d->paintMs, d->rssKb);
  }
  std::error_code ignored;
  fs::remove_all(base, ignored);
  if (status != 0) return status;
  const double bm = Median(bareMs), bk = Median(bareKb), dm = Median(dialMs), dk = Median(dialKb);
  const double tm = Median(textMs), tk = Median(textKb), wm = Median(widgetsMs),
               wk = Median(widgetsKb);
  const double wmm = Median(widgetsMapMs), dmm = Median(dialMapMs);
  const double pairedRatio = Median(pairedRatios);
  // The window with the same kinds of widgets is the floor of any such program of the toolkit:
  // the dialer's first paint against its first paint is the goal. The other ratios show how much
  // is the fonts any text needs and how much an empty window costs.
  std::printf("goal: first paint at most 1.05 times the same-widgets window's (paint_ratio, the "
              "median of each start's ratio; median_ratio is the ratio of the medians)\n");
  std::printf(
      "runs=%ld widgets_ms=%.1f dial_ms=%.1f paint_ratio=%.2f median_ratio=%.2f widgets_map_ms=%.1f "
      "dial_map_ms=%.1f map_ratio=%.2f widgets_rss_kb=%.0f dial_rss_kb=%.0f rss_ratio=%.2f bare_ms=%.1f "
      "bare_wall_ratio=%.2f bare_rss_ratio=%.2f text_ms=%.1f text_wall_ratio=%.2f "
      "text_rss_ratio=%.2f\n",
      runs, wm, dm, pairedRatio, dm / wm, wmm, dmm, dmm / wmm, wk, dk, dk / wk, bm, dm / bm,
      dk / bk, tm, dm / tm, dk / tk);
  return 0;
}
