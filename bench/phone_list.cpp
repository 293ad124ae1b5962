// bench_phone_list: how long the dial form takes to load a phone list of 10,000 entries
// (ZELPDIAL.CSV in the program directory of a fresh ZELP root) into its names list, on the
// offscreen platform unless a display is given. Each run loads into a new form; the median of
// the runs is reported. The goal is under 50 ms.
//   bench_phone_list [--entries N] [--runs N]      prints load_ms=... and entries=...
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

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

void WriteList(const std::filesystem::path& file, int entries) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  char line[96];
  for (int i = 0; i < entries; ++i) {
    std::snprintf(line, sizeof line, "Caller %05d, Firm %03d,(312) 555-%04d\r\n", i, i % 997, i % 10000);
    out << line;
  }
}

bool ReadCount(const char* text, int& value) {
  value = std::atoi(text);
  return value > 0;
}

}  // namespace

int main(int argc, char** argv) {
  int entries = 10000;
  int runs = 5;
  for (int i = 1; i < argc; ++i) {
    bool ok = i + 1 < argc && ((std::strcmp(argv[i], "--entries") == 0 && ReadCount(argv[i + 1], entries)) ||
                               (std::strcmp(argv[i], "--runs") == 0 && ReadCount(argv[i + 1], runs)));
    if (!ok) {
      std::fprintf(stderr, "usage: bench_phone_list [--entries N] [--runs N]\n");
      return 2;
    }
    ++i;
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

  // Each run a new form, as the main window makes one; its own posted load never runs.
  std::vector<double> times;
  int shown = 0;
  for (int run = 0; run < runs; ++run) {
    zelp::ADialForm form(nullptr, settings);
    auto start = Clock::now();
    form.LoadPhoneList();
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    shown = form.Names()->count();
  }
  if (shown != std::min(entries, 16383)) {
    std::fprintf(stderr, "bench_phone_list: the form shows %d of %d entries\n", shown, entries);
    return 1;
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  std::printf("entries=%d\nload_ms=%.1f\n", shown, median);
  return 0;
}
