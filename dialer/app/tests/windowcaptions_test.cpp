// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real zelpdial on the X server: the window manager sees each caption exactly as its
// resource gives it, with nothing of the program's name added.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/testing/waitfor.h"

namespace zelp {
namespace {

// The name of the first window xdotool finds whose name starts with prefix, or "".
QString WindowNameStartingWith(const QString& prefix) {
  QProcess search;
  search.start("xdotool", {"search", "--name", "^" + prefix});
  if (!search.waitForFinished(5000)) return {};
  const QString id =
      QString::fromUtf8(search.readAllStandardOutput()).section('\n', 0, 0).trimmed();
  if (id.isEmpty()) return {};
  QProcess name;
  name.start("xdotool", {"getwindowname", id});
  if (!name.waitForFinished(5000)) return {};
  return QString::fromUtf8(name.readAllStandardOutput()).trimmed();
}

TEST(WindowCaptionsTest, FirstStartModemSettingsCaptionIsTheResourceText) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test)";
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  // A new install: no modem settings yet, so the dialer opens Modem Settings at once.
  QDir(root.path()).mkpath("drive_c/ZELP");
  const QString program = root.path() + "/drive_c/ZELP/zelpdial";
  ASSERT_TRUE(QFile::copy(ZELPDIAL_PATH, program));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("ZELP_ROOT", root.path());
  environment.insert("QT_QPA_PLATFORM", "xcb");
  QProcess dialer;
  dialer.setProcessEnvironment(environment);
  dialer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  dialer.start(program, {});
  ASSERT_TRUE(dialer.waitForStarted());

  QString caption;
  testing::WaitFor(
      [&] {
        caption = WindowNameStartingWith("Modem Settings");
        return !caption.isEmpty() || dialer.state() != QProcess::Running;
      },
      15000);
  const bool ended = dialer.state() != QProcess::Running;
  EXPECT_FALSE(ended) << "the dialer ended with exit code " << dialer.exitCode();
  dialer.kill();
  dialer.waitForFinished(5000);
  EXPECT_EQ(caption.toStdString(), "Modem Settings");
}

}  // namespace
}  // namespace zelp
