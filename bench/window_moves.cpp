// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// bench_window_moves: how often the dialer's settings file is written while its main window is
// dragged. The dialer starts on a fresh ZELP root (offscreen unless a display is given), shows its
// window, and the window is moved 50 times, the events of each move handled before the next; the
// rewrites of ZELPDIAL.INI are counted (renames into its directory, through inotify) up to the
// first paint, during the moves, and once the idle time after them has passed, then at exit.
// Goal: 50 moves cause at most 2 writes, none before the first paint.
//   bench_window_moves [--moves N]
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/countoptions.h"
#include "bench/phonelistapp.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "platform/desktop/profilewritebehind.h"
#include "platform/profile.h"
#include "platform/testing/rewritecounter.h"

namespace {

void RunEventsFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
  long moves = 50;
  if (!zelp::bench::ReadCountOptions(argc, argv, {{"--moves", &moves}},
                                     "bench_window_moves [--moves N]"))
    return 2;
  zelp::bench::PhoneListApp app(argc, argv, 20);
  if (!app.Ok()) return 1;
  const char* settings = zelp::bench::PhoneListApp::kSettings;
  zelp::WritePrivateProfileString("Modem Settings", "Port", "1", settings);
  zelp::WritePrivateProfileString("ZELP Dialer", "Left", "40", settings);
  zelp::WritePrivateProfileString("ZELP Dialer", "Top", "50", settings);
  zelp::testing::RewriteCounter rewrites(zelp::ResolveProfilePath(settings));
  if (!rewrites.Ok()) {
    std::fprintf(stderr, "bench_window_moves: no inotify\n");
    return 1;
  }

  zelp::ADialerApp dialer;
  if (!dialer.StartUp() || !dialer.MainWindow()) {
    std::fprintf(stderr, "bench_window_moves: the dialer did not start\n");
    return 1;
  }
  zelp::ADialerFrame* frame = dialer.MainWindow();
  QCoreApplication::processEvents();  // shown and painted
  const int beforePaint = rewrites.Take();

  for (long i = 0; i < moves; ++i) {
    frame->move(60 + int(i % 100) * 3, 70 + int(i % 37));
    QCoreApplication::processEvents();
  }
  const int duringMoves = rewrites.Take();
  RunEventsFor(zelp::kProfileWriteBehindIdleMs * 2);
  const int settled = rewrites.Take();
  char left[16];
  zelp::GetPrivateProfileString("ZELP Dialer", "Left", "", left, sizeof left, settings);
  frame->close();
  dialer.ShutDown();
  zelp::FlushProfileWrites();
  const int atExit = rewrites.Take();

  const int total = duringMoves + settled + atExit;
  std::printf("goal: %ld moves cause at most 2 writes, none before the first paint (left now %s)\n",
              moves, left);
  std::printf(
      "moves=%ld writes_before_paint=%d writes_during_moves=%d writes_settled=%d writes_at_exit=%d "
      "writes=%d\n",
      moves, beforePaint, duringMoves, settled, atExit, total);
  return beforePaint == 0 && total <= 2 ? 0 : 1;
}
