// bench_dial_cpu: the CPU the Dial dialog uses while it waits out an unanswered call, against the
// same wait done by busy polling. The modem is a pty on COM1 that takes the dial command and
// never answers; the dialog dials at once and ends the attempt after "DialTimeout" seconds (50,
// the default, or --seconds N). Real time: the run takes about twice that long. The busy loop
// polls the same port without sleeping for as long as the dialog waited.
//   bench_dial_cpu [--seconds N]      (under xvfb-run for a real X server)
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench/processusage.h"
#include "bench/ptymodemroot.h"
#include "controls/controlclasses.h"
#include "controls/dilpanel.h"
#include "dialer/modem/dialdialog.h"
#include "platform/desktop/classiclook.h"
#include "platform/desktop/timerdriver.h"
#include "platform/profile.h"
#include "resources/zelpdial/dialdialog.h"
#include "resources/zelpdial/dialerresources.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kIni = "C:\\ZELPDIAL.INI";

struct Wait {
  double cpuS = 0;
  double wallS = 0;
  std::string status;
};

// Runs the dialog from its first dial to the end of that attempt.
Wait DialAndWait() {
  Wait wait;
  zelp::MString name("Bench");
  zelp::ADialDialog dialog(nullptr, kIni, "5551234", &name);
  double cpuStart = 0;
  Clock::time_point start;
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, &dialog, [&] {
    zelp::DialSession& session = dialog.Session();
    if (cpuStart == 0 && session.IsDialing()) {
      cpuStart = zelp::bench::CpuSeconds();
      start = Clock::now();
      watch.setInterval(250);
    } else if (cpuStart != 0 && !session.IsDialing()) {
      wait.cpuS = zelp::bench::CpuSeconds() - cpuStart;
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

}  // namespace

int main(int argc, char** argv) {
  int seconds = 50;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
      seconds = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_dial_cpu [--seconds N]\n");
      return 2;
    }
  }
  zelp::bench::PtyModemRoot root;
  if (!root.Ok()) {
    std::perror("openpty");
    return 1;
  }
  QApplication app(argc, argv);
  zelp::ApplyClassicLook(app);
  zelp::InstallDesktopTimerDriver();  // the dialog's poll and time-out run on the program's timers
  zelp::RegisterDialerResources();
  if (!zelp::RegisterControlClasses()) return 1;
  zelp::WritePrivateProfileString("Modem Settings", "Port", "1", kIni);
  zelp::WritePrivateProfileString("Modem Settings", "Baud", "9600", kIni);
  zelp::WritePrivateProfileString("Modem Settings", "DialTimeout", std::to_string(seconds).c_str(), kIni);

  const Wait wait = DialAndWait();
  if (wait.wallS == 0) {
    std::fprintf(stderr, "the dialog never dialed on %s\n", root.Device().c_str());
    return 1;
  }
  const double busy = BusyWait(root.Slave(), wait.wallS);
  std::printf("device=%s dial_timeout_s=%d waited_s=%.2f status=\"%s\"\n", root.Device().c_str(),
              seconds, wait.wallS, wait.status.c_str());
  std::printf("cpu_s=%.3f busy_cpu_s=%.3f cpu_ratio=%.4f\n", wait.cpuS, busy, wait.cpuS / busy);
  return 0;
}
