// bench_startup: the dialer's start-up against an empty window of the same toolkit. Each program
// starts as its own process, several times, alternating, each run with a fresh ZELP root, fresh
// XDG directories and a private session bus, on the X server of $DISPLAY (run it under xvfb-run).
// Time is from fork to the X server mapping the program's first top-level window (the MapNotify
// of a window whose _NET_WM_PID is the child); memory is the child's peak RSS (wait4), taken
// 200 ms after the map. Medians; goal: wall_ratio and rss_ratio at most 1.2. The text_ ratios
// compare with the bare window holding one label, which also loads the fonts; the widgets_
// ratios with a plain window of the toolkit holding the kinds of widgets the dialer shows.
//   bench_startup [--runs N]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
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
  double wallMs = 0;
  long rssKb = 0;
};

// True when the child has ended; it stays a zombie for the caller's wait4.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

fs::path OwnDirectory() { return fs::read_symlink("/proc/self/exe").parent_path(); }

// Sees every top-level window the server maps, from before the child starts.
class MapWatcher {
 public:
  MapWatcher() : display_(XOpenDisplay(nullptr)) {
    if (!display_) return;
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

  // True once a window of pid is mapped; false on time-out or when the child ends first.
  bool WaitForMap(pid_t pid) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kMapTimeoutMs);
    while (Clock::now() < deadline) {
      while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && !event.xmap.override_redirect &&
            WindowPid(event.xmap.window) == pid)
          return true;
      }
      if (Ended(pid)) return false;
      pollfd fd{ConnectionNumber(display_), POLLIN, 0};
      poll(&fd, 1, 50);
    }
    return false;
  }

 private:
  Display* display_;
  Atom pidAtom_ = None;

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
  const bool mapped = watcher.WaitForMap(pid);
  const auto shown = Clock::now();
  if (mapped) std::this_thread::sleep_for(kSettle);
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!mapped) {
    std::fprintf(stderr, "%s showed no window\n", program.c_str());
    return std::nullopt;
  }
  return Sample{std::chrono::duration<double, std::milli>(shown - start).count(), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  long runs = 5;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--runs", &runs}}, "bench_startup [--runs N]"))
    return 2;
  MapWatcher watcher;
  if (!watcher.Ok()) {
    std::fprintf(stderr, "bench_startup: no X display (run under xvfb-run -a)\n");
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
  int status = 0;
  // One run of each first, not counted: it fills the font and file caches for both alike.
  for (int run = -1; run < runs && status == 0; ++run) {
    const auto b = RunOnce(watcher, bare, base / "scratch");
    const auto t = RunOnce(watcher, bare, base / "scratch", "--text");
    const auto w = RunOnce(watcher, bare, base / "scratch", "--widgets");
    dialer.Configure();
    const auto d = RunOnce(watcher, dialer.Program(), base / "scratch");
    if (!b || !t || !w || !d) {
      status = 1;
      break;
    }
    if (run < 0) continue;
    bareMs.push_back(b->wallMs);
    bareKb.push_back(double(b->rssKb));
    textMs.push_back(t->wallMs);
    textKb.push_back(double(t->rssKb));
    widgetsMs.push_back(w->wallMs);
    widgetsKb.push_back(double(w->rssKb));
    dialMs.push_back(d->wallMs);
    dialKb.push_back(double(d->rssKb));
    std::printf("run=%d bare_ms=%.1f bare_rss_kb=%ld text_ms=%.1f text_rss_kb=%ld widgets_ms=%.1f "
                "widgets_rss_kb=%ld dial_ms=%.1f dial_rss_kb=%ld\n",
                run + 1, b->wallMs, b->rssKb, t->wallMs, t->rssKb, w->wallMs, w->rssKb, d->wallMs,
                d->rssKb);
  }
  std::error_code ignored;
  fs::remove_all(base, ignored);
  if (status != 0) return status;
  const double bm = Median(bareMs), bk = Median(bareKb), dm = Median(dialMs), dk = Median(dialKb);
  const double tm = Median(textMs), tk = Median(textKb), wm = Median(widgetsMs), wk = Median(widgetsKb);
  // The ratios against the bare window are the goal; those against the window with text show how
  // much of the difference is only the fonts any text needs, those against the plain window with
  // the same kinds of widgets how much is the toolkit's own cost of such a window.
  std::printf("runs=%ld bare_ms=%.1f text_ms=%.1f widgets_ms=%.1f dial_ms=%.1f bare_rss_kb=%.0f "
              "widgets_rss_kb=%.0f dial_rss_kb=%.0f wall_ratio=%.2f rss_ratio=%.2f "
              "text_wall_ratio=%.2f text_rss_ratio=%.2f widgets_wall_ratio=%.2f "
              "widgets_rss_ratio=%.2f\n",
              runs, bm, tm, wm, dm, bk, wk, dk, dm / bm, dk / bk, dm / tm, dk / tk, dm / wm, dk / wk);
  return 0;
}
