// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_result_latency: from a modem result line to the Dial dialog's status line. A pty on COM1
// plays the modem: after each dial command it waits a while (a different phase of the 200 ms poll
// each time) and writes "BUSY\r\n"; the dialog, redialing a busy line, shows its busy texts.
// Latency is from the write to the status panel's text changing, seen by a 1 ms watch timer in
// the dialog's loop; bytes on the port start the dialog's poll at once. The poll's own 500 ms
// silence wait is not in it: a result ends the wait.
//   bench_result_latency [--samples N]      (under xvfb-run for a real X server)
#include <poll.h>
#include <unistd.h>

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/countoptions.h"
#include "bench/ptydialerapp.h"
#include "controls/dilpanel.h"
#include "dialer/modem/dialdialog.h"
#include "resources/zelpdial/dialdialog.h"

namespace {

using Clock = std::chrono::steady_clock;
using zelp::bench::PtyDialerApp;

// The modem end of the pty: answers every dial command with BUSY after a varying delay, and
// keeps the time of each write.
class BusyModem {
 public:
  explicit BusyModem(int master) : master_(master), thread_([this] { Run(); }) {}
  ~BusyModem() {
    stop_ = true;
    thread_.join();
  }
  std::vector<Clock::time_point> Writes() {
    std::lock_guard lock(mutex_);
    return writes_;
  }

 private:
  int master_;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<Clock::time_point> writes_;
  std::thread thread_;

  void Run() {
    std::string line;
    int answered = 0;
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (poll(&fd, 1, 50) <= 0) continue;
      char bytes[256];
      const ssize_t n = read(master_, bytes, sizeof bytes);
      if (n <= 0) continue;
      for (ssize_t i = 0; i < n; ++i) {
        if (bytes[i] != '\r') {
          line += bytes[i];
          continue;
        }
        const bool dial = line.find("ATD") != std::string::npos;
        line.clear();
        if (!dial) continue;
        // 20 ms to 600 ms in steps that never repeat the same phase of the poll interval.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + (answered++ * 137) % 580));
        const auto now = Clock::now();
        if (write(master_, "BUSY\r\n", 6) != 6) continue;
        std::lock_guard lock(mutex_);
        writes_.push_back(now);
      }
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  long samples = 10;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--samples", &samples}},
                                     "bench_result_latency [--samples N]"))
    return 2;
  PtyDialerApp app(argc, argv);
  if (!app.Ok()) {
    std::fprintf(stderr, "bench_result_latency: %s\n", app.Problem().c_str());
    return 1;
  }
  for (auto [key, value] :
       {std::pair{"Redial", "Yes"}, {"RedialPause", "1"}, {"RedialMaximum", "0"}})
    app.Set(key, value);

  // The poll that reads BUSY ends the attempt and, redialing, goes on to the retry text at once.
  const std::string busyText(zelp::MString(zelp::MStringId(zelp::IDS_LINEBUSY)).View());
  const std::string retryText(zelp::MString(zelp::MStringId(zelp::IDS_BUSYRETRY)).View());
  std::vector<Clock::time_point> changes;
  {
    BusyModem modem(app.Modem().Master());
    zelp::MString name("Bench");
    zelp::ADialDialog dialog(nullptr, PtyDialerApp::kIni, "5551234", &name);
    auto* panel = static_cast<zelp::MDilPanel*>(dialog.Control(zelp::IDC_DIALSTATUS));
    std::string shown;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
      const std::string text(panel->GetText().View());
      if (text == shown) return;
      shown = text;
      if (text == busyText || text == retryText) changes.push_back(Clock::now());
      if (long(changes.size()) >= samples) dialog.CloseDialog();
    });
    QTimer::singleShot(std::chrono::seconds(10 + 5 * samples), &dialog,
                       [&] { dialog.CloseDialog(); });
    watch.start(1);
    dialog.exec();
    const std::vector<Clock::time_point> writes = modem.Writes();
    changes.resize(std::min(changes.size(), writes.size()));
    std::vector<double> latencies;
    for (size_t i = 0; i < changes.size(); ++i)
      latencies.push_back(
          std::chrono::duration<double, std::milli>(changes[i] - writes[i]).count());
    if (long(latencies.size()) < samples) {
      std::fprintf(stderr, "only %zu of %ld results reached the status line (%zu written)\n",
                   latencies.size(), samples, writes.size());
      return 1;
    }
    std::sort(latencies.begin(), latencies.end());
    const double mean = std::accumulate(latencies.begin(), latencies.end(), 0.0) / latencies.size();
    std::printf("device=%s samples=%zu min_ms=%.1f\n", app.Modem().Device().c_str(),
                latencies.size(), latencies.front());
    std::printf("goal: a result line reaches the status text in < 5 ms on average\n");
    std::printf("latency_ms=%.1f max_ms=%.1f\n", mean, latencies.back());
  }
  return 0;
}
