// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_dial_cpu: the CPU the Dial dialog uses while it waits out an unanswered call, against the
// same wait done by busy polling. The modem is a pty on COM1 that takes the dial command and
// never answers; the dialog dials at once and ends the attempt after "DialTimeout" seconds (50,
// the default, or --seconds N). With --flood-kib N the modem sends N KiB a second of noise lines
// throughout, as a chatty or noisy device does. The busy-loop yardstick, which polls the same port
// without sleeping, runs only when asked (--busy-seconds N): its CPU over N seconds, scaled to the
// wait. wakeups_per_s counts every thread's sleeps ended during the wait, the bench's own look at
// the dialog every 250 ms (4 a second) and the flooding modem's among them.
//   bench_dial_cpu [--seconds N] [--flood-kib N] [--busy-seconds N]   (under xvfb-run for X)
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "bench/countoptions.h"
#include "bench/processusage.h"
#include "bench/ptydialerapp.h"
#include "controls/dilpanel.h"
#include "dialer/modem/dialdialog.h"
#include "resources/zelpdial/dialdialog.h"

namespace {

using Clock = std::chrono::steady_clock;
using zelp::bench::PtyDialerApp;

// CPU time of the calling thread: the dialer's own, without the flooding modem's.
double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Wait {
  double threadCpuS = 0;
  double cpuS = 0;
  long wakeUps = 0;
  double wallS = 0;
  std::string status;
};

// Runs the dialog from its first dial to the end of that attempt.
Wait DialAndWait() {
  Wait wait;
  zelp::MString name("Bench");
  zelp::ADialDialog dialog(nullptr, PtyDialerApp::kIni, "5551234", &name);
  double cpuStart = 0, threadCpuStart = 0;
  long wakeUpsStart = 0;
  Clock::time_point start;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
    zelp::DialSession& session = dialog.Session();
    if (cpuStart == 0 && session.IsDialing()) {
      cpuStart = zelp::bench::CpuSeconds();
      threadCpuStart = ThreadCpuSeconds();
      wakeUpsStart = zelp::bench::WakeUps();
      start = Clock::now();
      watch.setInterval(250);
    } else if (cpuStart != 0 && !session.IsDialing()) {
      wait.cpuS = zelp::bench::CpuSeconds() - cpuStart;
      wait.threadCpuS = ThreadCpuSeconds() - threadCpuStart;
      wait.wakeUps = zelp::bench::WakeUps() - wakeUpsStart;
      wait.wallS = std::chrono::duration<double>(Clock::now() - start).count();
      auto* panel = static_cast<zelp::MDilPanel*>(dialog.Control(zelp::IDC_DIALSTATUS));
      wait.status = std::string(panel->GetText().View());
      watch.stop();
      dialog.CloseDialog();
    }
  });
  watch.start(5);
  dialog.exec();
  return wait;
}

// The same wait as a loop that never sleeps: it asks the port for a byte until the time is up.
double BusyWait(int fd, double seconds) {
  const int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const double cpuStart = zelp::bench::CpuSeconds();
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  char byte;
  while (Clock::now() < end) {
    if (read(fd, &byte, 1) == 1) continue;
  }
  fcntl(fd, F_SETFL, flags);
  return zelp::bench::CpuSeconds() - cpuStart;
}

// Noise lines at about kibPerSecond on the pty's master, what the dialer writes drained, until
// stop is set.
void Flood(int master, long kibPerSecond, const std::atomic<bool>& stop) {
  const std::string noise = "~#@ NOISE ON THE LINE 0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ ~#@\r\n";
  const auto pause =
      std::chrono::microseconds(1'000'000 * long(noise.size()) / (kibPerSecond * 1024));
  const int flags = fcntl(master, F_GETFL);
  fcntl(master, F_SETFL, flags | O_NONBLOCK);
  char drain[4096];
  auto next = Clock::now();
  while (!stop) {
    [[maybe_unused]] ssize_t written = write(master, noise.data(), noise.size());
    while (read(master, drain, sizeof drain) > 0) {
    }
    next += pause;
    std::this_thread::sleep_until(next);
  }
  fcntl(master, F_SETFL, flags);
}

}  // namespace

int main(int argc, char** argv) {
  long seconds = 50;
  long floodKib = 0;
  long busySeconds = 0;  // 0: no yardstick
  if (!zelp::bench::ReadCountOptions(
          argc, argv,
          {{"--seconds", &seconds}, {"--flood-kib", &floodKib}, {"--busy-seconds", &busySeconds}},
          "bench_dial_cpu [--seconds N] [--flood-kib N] [--busy-seconds N]"))
    return 2;
  PtyDialerApp app(argc, argv);
  if (!app.Ok()) {
    std::fprintf(stderr, "bench_dial_cpu: %s\n", app.Problem().c_str());
    return 1;
  }
  app.Set("DialTimeout", std::to_string(seconds).c_str());

  std::atomic<bool> stop{false};
  std::thread flood;
  if (floodKib > 0) flood = std::thread(Flood, app.Modem().Master(), floodKib, std::cref(stop));
  const Wait wait = DialAndWait();
  stop = true;
  if (flood.joinable()) flood.join();
  const std::string& device = app.Modem().Device();
  if (wait.wallS == 0) {
    std::fprintf(stderr, "the dialog never dialed on %s\n", device.c_str());
    return 1;
  }
  std::printf("device=%s dial_timeout_s=%ld flood_kib_per_s=%ld waited_s=%.2f status=\"%s\"\n",
              device.c_str(), seconds, floodKib, wait.wallS, wait.status.c_str());
  if (busySeconds == 0) {
    std::printf("cpu_s=%.3f dialer_thread_cpu_s=%.3f wakeups_per_s=%.2f\n", wait.cpuS,
                wait.threadCpuS, double(wait.wakeUps) / wait.wallS);
    return 0;
  }
  const double busy =
      BusyWait(app.Modem().Slave(), double(busySeconds)) * wait.wallS / double(busySeconds);
  std::printf(
      "cpu_s=%.3f busy_cpu_s=%.3f cpu_ratio=%.4f dialer_thread_cpu_s=%.3f wakeups_per_s=%.2f\n",
      wait.cpuS, busy, wait.cpuS / busy, wait.threadCpuS, double(wait.wakeUps) / wait.wallS);
  return 0;
}
