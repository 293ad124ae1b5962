// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real installer from the distribution under a real window manager (openbox on the test
// command's X server), driven with xdotool as a user drives it: once Install is chosen the
// status window shows the run's progress, and it must be over the install dialog, also while
// the run asks its first question (openbox raised the dialog over it then, hiding the progress).
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/testing/openbox.h"
#include "platform/testing/waitfor.h"

namespace {

using zelp::testing::WaitFor;

QString Tool(const QProcessEnvironment& environment, const QString& tool,
             const QStringList& arguments) {
  return zelp::testing::XTool(environment, tool, arguments).trimmed();
}

TEST(StatusWindowStacking, TheStatusWindowStaysOverTheInstallDialogWhileTheRunAsks) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString dist = root.path() + "/DIST";
  const std::string command = std::string(ZELP_SOURCE_DIR "/scripts/dist --no-build --build-dir ") +
                              ZELP_BUILD_DIR + " --out " + dist.toStdString() + " >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", "xcb");
  environment.insert("ZELP_ROOT", root.path() + "/zelp");
  environment.insert("XDG_DATA_HOME", root.path() + "/data");
  environment.insert("XDG_CONFIG_HOME", root.path() + "/config");
  QProcess manager;
  const QString problem = zelp::testing::StartOpenbox(manager, environment);
  if (problem.endsWith("is not installed")) GTEST_SKIP() << problem.toStdString();
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

  QProcess installer;
  installer.setProcessEnvironment(environment);
  installer.start(dist + "/INSTALL", {});
  ASSERT_TRUE(installer.waitForStarted(5000));
  const QString pid = QString::number(installer.processId());
  auto windows = [&] {
    return Tool(environment, "xdotool",
                {"search", "--all", "--onlyvisible", "--pid", pid, "--name", "."})
        .split('\n', Qt::SkipEmptyParts);
  };
  auto press = [&](const QString& window, const QStringList& keys) {
    Tool(environment, "xdotool",
         QStringList{"windowactivate", "--sync", window, "key", "--delay", "50"} + keys);
  };
  // Welcome: the destination, then Continue; the install type dialog: Install.
  ASSERT_TRUE(WaitFor([&] { return windows().size() >= 2; }, 20000)) << "no welcome dialog";
  press(windows().last(), {"ctrl+a"});
  Tool(environment, "xdotool", {"type", "--delay", "20", "C:\\ZELP"});
  press(windows().last(), {"Return"});
  ASSERT_TRUE(WaitFor([&] { return windows().size() == 2; })) << "no install type dialog";
  const QString dialog = windows().last();
  press(dialog, {"space"});  // the focused button: Install ZELP Dialer
  // The load question comes while the status window shows the run.
  QString status;
  ASSERT_TRUE(WaitFor(
      [&] {
        for (const QString& window : windows())
          if (Tool(environment, "xprop", {"-id", window, "WM_WINDOW_ROLE"})
                  .contains("zelp-install-status"))
            status = window;
        return !status.isEmpty() && windows().size() >= 4;
      },
      20000))
      << "no status window and question";
  WaitFor([] { return false; }, 500);  // any restacking the window manager does
  QStringList stacking;
  for (const QString& id : Tool(environment, "xprop", {"-root", "_NET_CLIENT_LIST_STACKING"})
                               .section('#', 1)
                               .split(',', Qt::SkipEmptyParts))
    stacking << QString::number(id.trimmed().toULongLong(nullptr, 0));
  EXPECT_GT(stacking.indexOf(status), stacking.indexOf(dialog))
      << "the status window is below the install dialog: " << stacking.join(' ').toStdString();
  installer.kill();
  installer.waitForFinished(5000);
  manager.terminate();
  if (!manager.waitForFinished(5000)) manager.kill();
}

}  // namespace
