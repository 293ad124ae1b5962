// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_watch_cpu: the CPU the dialer's watch for incoming calls uses while no call comes, and how
// soon it tells of one. The modem is a pty on COM1 that answers every command line OK; the watch
// switches caller ID on, then waits --seconds N (30 by default) of real time with nothing on the
// line; then the modem reports a call (caller ID and RING, as a voice modem does) and the time
// to the watch's Ringing signal is taken. wakeups_per_s: how often a thread of the idle dialer
// was woken, what a laptop's battery pays for.
//   bench_watch_cpu [--seconds N]
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <chrono>
#include <memory>
#include <cstdio>
#include <string>

#include "bench/countoptions.h"
#include "bench/processusage.h"
#include "bench/ptydialerapp.h"
#include "dialer/app/callwatcher.h"
#include "platform/testing/ptymodem.h"

namespace {

using zelp::bench::PtyDialerApp;

// The first call's ring: how long after the modem reported it the watch told of it.
struct FirstRing final : zelp::IgnoredLineEvents {
  explicit FirstRing(const QElapsedTimer& since) : since(since) {}
  void LineIncomingCall(const zelp::IncomingCall&) override {
    if (ms < 0) ms = static_cast<double>(since.nsecsElapsed()) / 1e6;
    QCoreApplication::quit();
  }
  const QElapsedTimer& since;
  double ms = -1;
};

}  // namespace

int main(int argc, char** argv) {
  long seconds = 30;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--seconds", &seconds}},
                                     "bench_watch_cpu [--seconds N]"))
    return 2;
  PtyDialerApp app(argc, argv);
  if (!app.Ok()) {
    std::fprintf(stderr, "bench_watch_cpu: %s\n", app.Problem().c_str());
    return 1;
  }
  auto modem = std::make_unique<zelp::testing::AnsweringModem>(app.Modem().Master());
  zelp::MString ini(PtyDialerApp::kIni);
  zelp::PortHandover ports;
  QElapsedTimer sinceReport;
  FirstRing ring(sinceReport);
  zelp::CallWatcher watcher(ini, ports, ring);
  watcher.SetEnabled(true);
  QElapsedTimer starting;
  starting.start();
  while (watcher.Starting() && starting.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  if (!watcher.Watching()) {
    std::fprintf(stderr, "bench_watch_cpu: the watch did not start on %s\n",
                 app.Modem().Device().c_str());
    return 1;
  }
  const int commands = modem->Lines();
  modem.reset();  // the modem's own thread is not the watch's: it ends before the measure
  const double cpuStart = zelp::bench::CpuSeconds();
  const long wakeUpsStart = zelp::bench::WakeUps();
  const auto wallStart = std::chrono::steady_clock::now();
  QTimer::singleShot(static_cast<int>(seconds * 1000), [] { QCoreApplication::quit(); });
  QCoreApplication::exec();  // idle: nothing comes on the line
  const double idleCpu = zelp::bench::CpuSeconds() - cpuStart;
  const long idleWakeUps = zelp::bench::WakeUps() - wakeUpsStart;
  const double idleS =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  const std::string report =
      "\r\nDATE=1221\r\n\r\nTIME=1439\r\n\r\nNAME=Alice\r\n\r\nNMBR=5550000\r\n\r\nRING\r\n";
  QTimer::singleShot(5000, [] { QCoreApplication::quit(); });  // a watch that never hears it
  sinceReport.start();
  if (write(app.Modem().Master(), report.data(), report.size()) !=
      static_cast<ssize_t>(report.size())) {
    std::fprintf(stderr, "bench_watch_cpu: the report could not be written\n");
    return 1;
  }
  QCoreApplication::exec();
  if (ring.ms < 0) {
    std::fprintf(stderr, "bench_watch_cpu: the call was not heard within 5 s\n");
    return 1;
  }
  std::printf("device=%s commands=%d idle_s=%.2f\n", app.Modem().Device().c_str(), commands, idleS);
  std::printf("cpu_s=%.4f cpu_per_hour_s=%.3f wakeups_per_s=%.2f ring_ms=%.1f\n", idleCpu,
              idleCpu * 3600 / idleS, double(idleWakeUps) / idleS, ring.ms);
  return 0;
}
