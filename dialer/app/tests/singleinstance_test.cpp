// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real zelpdial program, started as a user starts it: one copy per session, a second start
// ends at once, and the marker dies with a killed copy so that the next start runs.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/bus/globalatoms.h"
#include "platform/testing/waitfor.h"

namespace zelp {
namespace {

using testing::WaitFor;
using testing::WaitForEnd;

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    // The program as installed: its own directory with a settings file whose modem is
    // configured, so that the first start opens no Modem Settings dialog.
    QDir(root_.path()).mkpath("drive_c/ZELP");
    program_ = root_.path() + "/drive_c/ZELP/zelpdial";
    ASSERT_TRUE(QFile::copy(ZELPDIAL_PATH, program_));
    QFile settings(root_.path() + "/drive_c/ZELP/ZELPDIAL.INI");
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[Modem Settings]\r\nPort=1\r\n");
    settings.close();
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("ZELP_ROOT", root_.path());
    environment_.insert("QT_QPA_PLATFORM", "offscreen");
    ASSERT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0) << "another dialer runs on this bus";
  }

  void Start(QProcess& process) {
    process.setProcessEnvironment(environment_);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program_, {});
    ASSERT_TRUE(process.waitForStarted());
  }

  static bool MarkerPresent() { return GlobalFindAtom("MSGZELPDIAL") != 0; }

  QTemporaryDir root_;
  QString program_;
  QProcessEnvironment environment_;
};

TEST_F(SingleInstanceTest, SecondStartEndsAtOnceWhileTheFirstRuns) {
  QProcess first;
  Start(first);
  ASSERT_TRUE(WaitFor(MarkerPresent)) << "the first copy did not come up";

  QProcess second;
  Start(second);
  ASSERT_TRUE(WaitForEnd(second)) << "the second copy kept running";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  first.terminate();
  first.waitForFinished(10000);
}

TEST_F(SingleInstanceTest, MarkerDoesNotOutliveAKilledDialer) {
  QProcess first;
  Start(first);
  ASSERT_TRUE(WaitFor(MarkerPresent));
  first.kill();  // SIGKILL: no chance to clean up
  first.waitForFinished(10000);
  ASSERT_TRUE(WaitFor([] { return !MarkerPresent(); })) << "the marker outlived its owner";

  QProcess next;
  Start(next);
  EXPECT_TRUE(WaitFor(MarkerPresent)) << "the next start did not run";
  EXPECT_EQ(next.state(), QProcess::Running);
  next.kill();
  next.waitForFinished(10000);
}

}  // namespace
}  // namespace zelp
