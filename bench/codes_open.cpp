// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the area codes dialog (offscreen) over a ZELPPHO.COD of 1,000 codes in a fresh ZELP
// root, as the Dial menu does, and prints how long building, loading and filling the list took.
#include <unistd.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dialer/codes/acodesdialog.h"
#include "dialer/ui/helpcontexts.h"
#include "foundation/directorypaths.h"
#include "platform/desktop/listbox.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "resources/zelpdial/dialerresources.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("bench-codes-" + std::to_string(getpid()));
  std::filesystem::create_directories(root);
  setenv("ZELP_ROOT", root.c_str(), 1);
  zelp::ResetDriveTree();
  std::filesystem::path programDir = zelp::DosToHostPath("C:\\ZELP");
  std::filesystem::create_directories(programDir);
  zelp::OverrideModuleFileName("C:\\ZELP\\ZELPDIAL.EXE");
  zelp::ForgetDirectoryPaths();
  zelp::RegisterDialerResources();

  {
    std::ofstream file(programDir / "ZELPPHO.COD", std::ios::binary);
    file << "[Sort]\r\nSort=No\r\n[Area Codes]\r\n";
    for (int i = 0; i < 1000; ++i)
      file << (i * 7919) % 1000 << i / 1000 << "=Town number " << i << ", ST\r\n";
  }

  // The first dialog of a process also pays for Qt's fonts and style (cold_ms); in the dialer
  // the main window has paid that already, so the second open (open_ms) is the user's wait.
  int lines = 0;
  auto openOnce = [&lines] {
    auto start = std::chrono::steady_clock::now();
    zelp::ACodesDialog dialog(nullptr, zelp::kAreaCodesHelp, zelp::CodesKind::kArea);
    dialog.show();
    QApplication::processEvents();
    lines = dialog.List()->count();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  double coldMs = openOnce();
  double openMs = openOnce();
  std::filesystem::remove_all(root);
  std::printf("lines=%d cold_ms=%.1f open_ms=%.1f\n", lines, coldMs, openMs);
  return lines == 1000 ? 0 : 1;
}
