// Waits for a modem result with a 10 s reply time-out on a pseudo-terminal that never answers,
// the port reached as COM1 through a dosdevices link in a fresh ZELP root. The wait should sleep
// on the port, not spin: the last line gives the CPU seconds it took and how many milliseconds
// after the time-out it ended (goal: cpu_s under 0.05, late_ms under 60). The wait counts whole
// ticks of 55 ms from the tick it started in, so late_ms may be down to one tick below zero.
#include <pty.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "dialer/modem/mmodem.h"
#include "platform/comm/portlock.h"
#include "platform/dospath.h"

namespace {

constexpr int16_t kReplyTimeoutMs = 10000;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A private ZELP root and lock directory, so the run touches neither the user's ports nor
// /var/lock; removed again at the end.
class BenchRoot {
 public:
  BenchRoot() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zelp-comm-wait-XXXXXX").string();
    base_ = mkdtemp(pattern.data());
    std::filesystem::create_directories(base_ + "/root");
    std::filesystem::create_directories(base_ + "/lock");
    setenv("ZELP_ROOT", (base_ + "/root").c_str(), 1);
    zelp::ResetDriveTree();
    zelp::SetCommLockDirectory(base_ + "/lock");
  }
  ~BenchRoot() {
    zelp::SetCommLockDirectory("");
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
    zelp::ResetDriveTree();
  }
  void LinkCom1(const std::string& device) const {
    const std::filesystem::path dosdevices = zelp::ZelpRootPath() + "/dosdevices";
    std::filesystem::create_directories(dosdevices);
    std::filesystem::remove(dosdevices / "com1");
    std::filesystem::create_symlink(device, dosdevices / "com1");
  }

 private:
  std::string base_;
};

}  // namespace

int main() {
  BenchRoot root;
  int master = -1, slave = -1;
  char name[256];
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    std::perror("openpty");
    return 1;
  }
  root.LinkCom1(name);

  int result = 0;
  double cpu = 0, elapsedMs = 0;
  {
    zelp::MModem modem(1, 9600);
    modem.SetReplyTimeout(kReplyTimeoutMs);
    if (modem.Open() != 1) {
      std::fprintf(stderr, "COM1 (%s) did not open\n", name);
      return 1;
    }
    const double cpuBefore = CpuSeconds();
    const auto start = std::chrono::steady_clock::now();
    result = modem.WaitForResult();
    elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
    cpu = CpuSeconds() - cpuBefore;
  }
  close(slave);
  close(master);

  std::printf("device=%s reply_timeout_ms=%d result=%d elapsed_ms=%.1f\n", name, kReplyTimeoutMs,
              result, elapsedMs);
  std::printf("cpu_s=%.4f late_ms=%.1f\n", cpu, elapsedMs - kReplyTimeoutMs);
  return result == -1 ? 0 : 1;
}
