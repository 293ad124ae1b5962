// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// openbox for a test that needs a window manager on its X server: started, and waited for by what
// it does rather than by a short deadline. openbox puts its check window on the root early in its
// start and may still drop a window mapped just after; it is up once it manages a window: a
// probe window (xmessage) mapped after it started gets a frame and WM_STATE. Under load that may
// take far longer than the usual waits of a test (10 s were seen to run out), so the wait ends
// early only when openbox itself ends.
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include "platform/testing/waitfor.h"

namespace zelp::testing {

// Longer than any start seen under load, shorter than CTest's limit for a test: a failure names
// itself before the test is killed.
constexpr int kWindowManagerStartMs = 90000;

// What an X tool printed on the display of environment.
inline QString XTool(const QProcessEnvironment& environment, const QString& tool,
                     const QStringList& arguments) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(tool, arguments);
  WaitForEnd(process, kWindowManagerStartMs);
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// True once the window manager manages a window titled title.
inline bool ManagesWindowTitled(const QProcessEnvironment& environment, const QString& title) {
  const QString tree = XTool(environment, "xwininfo", {"-root", "-tree"});
  const QRegularExpression line("(0x[0-9a-f]+) \"" + QRegularExpression::escape(title) + "\"");
  const QRegularExpressionMatch match = line.match(tree);
  return match.hasMatch() &&
         XTool(environment, "xprop", {"-id", match.captured(1), "WM_STATE"}).contains("Normal");
}

// "" once openbox manages windows on the display of environment, else what went wrong.
inline QString StartOpenbox(QProcess& manager, const QProcessEnvironment& environment) {
  manager.setProcessEnvironment(environment);
  manager.start("openbox", {"--sm-disable"});
  if (!manager.waitForStarted(5000)) return "openbox is not installed";
  const QString title = QStringLiteral("zelp-window-manager-probe");
  bool up = false;
  WaitFor(
      [&] {
        // A probe mapped while openbox was still starting may be dropped: a new one each round.
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start("xmessage", {"-title", title, title});
        if (!probe.waitForStarted(5000)) return true;
        up = WaitFor([&] { return ManagesWindowTitled(environment, title); }, 3000);
        probe.kill();
        WaitForEnd(probe, 5000);
        return up || manager.state() == QProcess::NotRunning;
      },
      kWindowManagerStartMs);
  if (up) return "";
  if (manager.state() == QProcess::NotRunning) return "openbox ended before it managed a window";
  return "openbox managed no window within 90 s (or xmessage is not installed)";
}

}  // namespace zelp::testing
