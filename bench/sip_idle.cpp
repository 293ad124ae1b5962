// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The SIP line idle while registered: a real kamailio on the loopback as the registrar, the
// plugin's line registered with it, the program's timer queue run as the dialer's event loop
// would for --seconds (60 by default); prints the CPU the process used as a share of one core.
// Goal: below 0.2 %.
//   bench_sip_idle [--seconds N]
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/countoptions.h"
#include "bench/processusage.h"
#include "dialer/sip/sipline.h"
#include "dialer/sip/tests/peer/sippeers.h"
#include "foundation/directorypaths.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/testing/temproot.h"
#include "platform/tickclock.h"

namespace {

// Runs the timer queue until its next due time, sleeping in poll between: what the desktop's
// timer driver does for the dialer.
void RunFor(std::chrono::milliseconds span) {
  zelp::Clock& clock = zelp::CurrentClock();
  const int64_t end = clock.MonotonicMs() + span.count();
  for (int64_t now = clock.MonotonicMs(); now < end; now = clock.MonotonicMs()) {
    zelp::Timers().RunDue(now);
    const int64_t next = zelp::Timers().NextDue().value_or(end);
    poll(nullptr, 0, static_cast<int>(std::clamp<int64_t>(next - now, 1, end - now)));
  }
}

}  // namespace

int main(int argc, char** argv) {
  long seconds = 60;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--seconds", &seconds}},
                                     "usage: bench_sip_idle [--seconds N]"))
    return 2;
  std::string why;
  if (!zelp::testing::KamailioPeer::Available(why)) {
    std::fprintf(stderr, "bench_sip_idle: %s\n", why.c_str());
    return 1;
  }
  zelp::testing::TempRoot root;
  std::filesystem::create_directories(zelp::DosToHostPath("C:\\ZELP"));
  zelp::OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
  zelp::ForgetDirectoryPaths();
  std::filesystem::copy_file(ZELPSIP_PLUGIN, zelp::DosToHostPath("C:\\ZELP\\ZELPSIP.DLL"));
  zelp::testing::KamailioPeer kamailio(root.path() + "/kamailio", {});
  if (!kamailio.Running()) {
    std::fprintf(stderr, "bench_sip_idle: %s\n", kamailio.Problem().c_str());
    return 1;
  }
  zelp::SipAccount account{"sip:5550001@" + kamailio.Domain(), "sip:" + kamailio.Domain(), "",
                           zelp::kNoAudioDevice};
  zelp::IgnoredLineEvents events;
  zelp::SipLine line(account, "", root.path() + "/sip", events);
  if (!line.Usable()) {
    std::fprintf(stderr, "bench_sip_idle: %s\n", line.Problem().c_str());
    return 1;
  }
  for (int i = 0; i < 100 && !line.Registered(); ++i) RunFor(std::chrono::milliseconds(100));
  if (!line.Registered()) {
    std::fprintf(stderr, "bench_sip_idle: %s\n", line.RegistrationText().c_str());
    return 1;
  }
  const double before = zelp::bench::CpuSeconds();
  RunFor(std::chrono::seconds(seconds));
  const double used = zelp::bench::CpuSeconds() - before;
  std::printf("sip_idle_seconds=%ld sip_idle_cpu_percent=%.3f\n", seconds,
              100.0 * used / static_cast<double>(seconds));
  return 0;
}
