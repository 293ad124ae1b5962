// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_load_dde: 1,000 DDE executes in a row to a running dialer (service ZELPDIAL, topic DIAL)
// from a client in this process, on a private bus, each answered before the next goes out. The
// command is "[HANGUP]", which the dialer acknowledges at once when no call is up. Figures: the
// time per execute, the dialer's resident set growth over the 1,000 (after 100 to warm up) and
// its peak RSS. The dialer runs on $DISPLAY when there is one, else on the offscreen platform.
//   bench_load_dde [--executes N]
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "bench/countoptions.h"
#include "bench/privatebus.h"
#include "bench/scratchenvironment.h"
#include "bench/stageddialer.h"
#include "platform/bus/ddeclient.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kWarmUp = 100;

// VmRSS of another process, in KiB (0 when gone).
long ResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:" && status >> value) return value;
    status.ignore(1 << 12, '\n');
  }
  return 0;
}

// Initiate, retried while the dialer is still starting (its service starts with its window).
bool Connect(zelp::DdeClient& client, pid_t dialer) {
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  while (Clock::now() < deadline) {
    if (client.Initiate("ZELPDIAL", "DIAL", 1000)) return true;
    if (waitpid(dialer, nullptr, WNOHANG) == dialer) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  long executes = 1000;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--executes", &executes}},
                                     "bench_load_dde [--executes N]"))
    return 2;
  std::string pattern = (fs::temp_directory_path() / "zelp-load-dde-XXXXXX").string();
  const fs::path base = mkdtemp(pattern.data());
  const fs::path own = fs::read_symlink("/proc/self/exe").parent_path();
  const zelp::bench::StagedDialer dialer(own, base / "program");
  zelp::bench::PrivateBus bus;
  if (!dialer.Ok() || !bus.Ok()) {
    std::fprintf(stderr, "bench_load_dde: no zelpdial next to %s, or no dbus-daemon\n",
                 own.c_str());
    return 2;
  }
  dialer.Configure();
  const zelp::bench::ScratchEnvironment environment(base / "scratch", bus.Address());
  const pid_t pid = fork();
  if (pid == 0) {
    environment.Apply(std::getenv("DISPLAY") ? "xcb" : "offscreen");
    if (std::FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 2);
    execl(dialer.Program().c_str(), dialer.Program().c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
  QCoreApplication app(argc, argv);

  int status = 1;
  int positive = 0;
  double perExecuteMs = 0;
  long growth = 0;
  {
    zelp::DdeClient client;
    if (!Connect(client, pid)) {
      std::fprintf(stderr, "bench_load_dde: the dialer's DDE service never answered: %s\n",
                   client.LastErrorText().c_str());
    } else {
      for (int i = 0; i < kWarmUp; ++i) client.Execute("[HANGUP]", 5000);
      const long before = ResidentKb(pid);
      const auto start = Clock::now();
      for (int i = 0; i < executes; ++i)
        if (client.Execute("[HANGUP]", 5000) == 32768u) ++positive;
      perExecuteMs =
          std::chrono::duration<double, std::milli>(Clock::now() - start).count() / executes;
      growth = ResidentKb(pid) - before;
      client.Terminate();
      status = positive == executes ? 0 : 1;
    }
  }
  kill(pid, SIGTERM);
  rusage usage{};
  wait4(pid, nullptr, 0, &usage);
  std::error_code ignored;
  fs::remove_all(base, ignored);
  std::printf("executes=%ld positive=%d warm_up=%d\n", executes, positive, kWarmUp);
  std::printf("per_execute_ms=%.3f total_ms=%.1f dialer_rss_growth_kb=%ld dialer_peak_rss_kb=%ld\n",
              perExecuteMs, perExecuteMs * executes, growth, usage.ru_maxrss);
  return status;
}
