// bench_load_phonelist: a phone list of 10,000 entries (ZELPDIAL.CSV in the program directory of
// a fresh ZELP root), read by ReadPhoneList and loaded by the dial form into its names list, then
// reloaded 10 times: the time of each step, the peak RSS, and how much the resident set grew
// from the first load to the last reload (bounded memory: the list replaces, never adds).
//   bench_load_phonelist [--entries N]
#include <QApplication>
#include <QComboBox>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "bench/processusage.h"
#include "controls/controlclasses.h"
#include "dialer/app/dialform.h"
#include "dialer/app/phonelistfile.h"
#include "foundation/directorypaths.h"
#include "platform/desktop/combobox.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/testing/temproot.h"
#include "resources/zelpdial/dialerresources.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kReloads = 10;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void WriteList(const std::filesystem::path& file, int entries) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  char line[96];
  for (int i = 0; i < entries; ++i) {
    std::snprintf(line, sizeof line, "Caller %05d, Firm %03d,(312) 555-%04d\r\n", i, i % 997, i % 10000);
    out << line;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int entries = 10000;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--entries") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0) {
      entries = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: bench_load_phonelist [--entries N]\n");
      return 2;
    }
  }
  if (!std::getenv("QT_QPA_PLATFORM") && !std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  zelp::testing::TempRoot root;
  QApplication app(argc, argv);
  zelp::SetCurrentDosDirectory("C:\\");
  std::filesystem::create_directories(zelp::DosToHostPath("C:\\ZELP"));
  zelp::OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
  zelp::ForgetDirectoryPaths();
  zelp::RegisterDialerResources();
  if (!zelp::RegisterControlClasses()) return 1;
  WriteList(zelp::DosToHostPath(zelp::PhoneListPath().GetText()), entries);
  const zelp::MString settings("C:\\ZELP\\ZELPDIAL.INI");

  auto start = Clock::now();
  const size_t read = zelp::ReadPhoneList(zelp::PhoneListPath()).size();
  const double readMs = MsSince(start);

  start = Clock::now();
  zelp::ADialForm form(nullptr, settings);
  form.LoadPhoneList();
  const double loadMs = MsSince(start);
  const int shown = form.Names()->count();
  const long rssAfterLoad = zelp::bench::CurrentRssKb();

  start = Clock::now();
  for (int i = 0; i < kReloads; ++i) form.ReloadList();
  const double reloadMs = MsSince(start) / kReloads;
  const long growth = zelp::bench::CurrentRssKb() - rssAfterLoad;
  const int shownAfter = form.Names()->count();
  zelp::OverrideModuleFileName("");

  std::printf("entries=%d read=%zu shown=%d shown_after_reloads=%d\n", entries, read, shown, shownAfter);
  std::printf("read_ms=%.1f form_load_ms=%.1f reload_ms=%.1f peak_rss_kb=%ld rss_growth_kb=%ld\n",
              readMs, loadMs, reloadMs, zelp::bench::PeakRssKb(), growth);
  return read == size_t(entries) && shown == entries && shownAfter == entries ? 0 : 1;
}
