// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real zelpdial program on an X server of the test's own with openbox managing its windows,
// as a user runs it: the window manager may minimize the main window while the names editor's
// entry dialog is up (Windows kept such a window disabled), and the installer's kill message
// ends the program whatever it has open. Driven with xdotool and zelpdde.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "peerprocess.h"
#include "privatesessionbus.h"
#include "platform/testing/openbox.h"
#include "platform/testing/waitfor.h"

namespace zelp {
namespace {

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

using testing::WaitFor;

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    StartDisplay();
    if (HasFatalFailure() || IsSkipped()) return;
    // The program in its own directory, its modem configured, COM1 a simulated modem whose
    // dials go on for a minute.
    QDir(root_.path()).mkpath("drive_c/ZELP");
    QDir(root_.path()).mkpath("dosdevices");
    QFile::link("../drive_c", root_.path() + "/dosdevices/c:");
    QFile::link("/", root_.path() + "/dosdevices/z:");
    WriteFile(root_.path() + "/dosdevices/com1", "sim\ndial nocarrier:60000\n");
    program_ = root_.path() + "/drive_c/ZELP/zelpdial";
    ASSERT_TRUE(QFile::copy(ZELPDIAL_PATH, program_));
    WriteFile(
        root_.path() + "/drive_c/ZELP/ZELPDIAL.INI",
        "[Modem Settings]\r\nPort=1\r\nBaud=2400\r\n[ZELP Dialer]\r\nLastNumber=555-1234\r\n");
    WriteFile(root_.path() + "/drive_c/ZELP/ZELPDIAL.CSV", "Ann,111\r\n");
    environment_.insert("ZELP_ROOT", root_.path());
    environment_.insert("QT_QPA_PLATFORM", "xcb");
  }
  void TearDown() override {
    for (QProcess* process : {&dialer_, &windowManager_, &server_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished(5000);
    }
  }

  // Xvfb on a free display, and openbox once it manages that display.
  void StartDisplay() {
    environment_ = QProcessEnvironment::systemEnvironment();
    EndWithThisProcess(server_);
    server_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    if (!server_.waitForStarted(5000)) GTEST_SKIP() << "Xvfb is not installed";
    ASSERT_TRUE(WaitFor([&] { return server_.canReadLine(); })) << "Xvfb named no display";
    environment_.insert("DISPLAY", ":" + QString::fromLatin1(server_.readLine().trimmed()));
    EndWithThisProcess(windowManager_);
    const QString problem = testing::StartOpenbox(windowManager_, environment_);
    if (problem.endsWith("is not installed")) GTEST_SKIP() << problem.toStdString();
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
  }

  void StartDialer() {
    dialer_.setProcessEnvironment(environment_);
    dialer_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    EndWithThisProcess(dialer_);
    dialer_.start(program_, {});
    ASSERT_TRUE(dialer_.waitForStarted(5000));
    mainWindow_ = FindWindow("^ZELP Dialer$");
    ASSERT_FALSE(mainWindow_.isEmpty()) << "the main window did not show";
  }

  // What a tool printed, once it has ended.
  QString Run(const QString& tool, const QStringList& arguments, int ms = 10000) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(tool, arguments);
    WaitFor([&] { return process.state() == QProcess::NotRunning; }, ms);
    if (process.state() != QProcess::NotRunning) process.kill();
    process.waitForFinished(2000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
  }
  // The first visible window whose title matches, waiting for it to show; empty if none did.
  QString FindWindow(const QString& title) {
    QString found;
    WaitFor([&] {
      found = Run("xdotool", {"search", "--onlyvisible", "--name", title}).section('\n', 0, 0);
      return !found.isEmpty();
    });
    return found;
  }
  bool WindowIsIconic(const QString& window) {
    return Run("xprop", {"-id", window, "WM_STATE"}).contains("Iconic");
  }
  void Press(const QString& window, const QStringList& keys) {
    Run("xdotool", QStringList{"windowactivate", "--sync", window, "key", "--delay", "50"} + keys);
  }
  // The dialer's exit code once it has ended by itself, -1 if it kept running or crashed.
  int DialerExitCode(int ms = 10000) {
    WaitFor([&] { return dialer_.state() == QProcess::NotRunning; }, ms);
    if (dialer_.state() != QProcess::NotRunning) return -1;
    return dialer_.exitStatus() == QProcess::NormalExit ? dialer_.exitCode() : -1;
  }

  QTemporaryDir root_;
  QString program_;
  QProcessEnvironment environment_;
  QProcess server_;
  QProcess windowManager_;
  QProcess dialer_;
  QString mainWindow_;
};

TEST_F(WindowManagerTest, MinimizeWithTheEditorsEntryDialogUpKeepsTheDialogsThenKillEnds) {
  StartDialer();
  Press(mainWindow_, {"alt+f", "e"});
  QString editor = FindWindow("^Edit Names and Numbers");
  ASSERT_FALSE(editor.isEmpty());
  Press(editor, {"Return"});  // nothing selected: Add
  QString entry = FindWindow("^Name and Phone Number");
  ASSERT_FALSE(entry.isEmpty());

  Run("xdotool", {"windowminimize", "--sync", mainWindow_});
  ASSERT_TRUE(WaitFor([&] { return WindowIsIconic(mainWindow_); }));
  // Freeing the form under the dialogs ended the program at once.
  EXPECT_FALSE(WaitFor([&] { return dialer_.state() == QProcess::NotRunning; }, 1500));
  EXPECT_EQ(Run("xdotool", {"search", "--name", "^Name and Phone Number"}).section('\n', 0, 0),
            entry);

  Run(ZELPDDE_PATH, {"post", "ZELPDIAL", "KV_KILL_APPS"});
  EXPECT_EQ(DialerExitCode(), 0);
  QFile list(root_.path() + "/drive_c/ZELP/ZELPDIAL.CSV");
  ASSERT_TRUE(list.open(QIODevice::ReadOnly));
  EXPECT_EQ(list.readAll(), "Ann,111\r\n");
}

// A Dial dialog that a DDE request opened has no window of ours behind it; the kill message
// hangs it up and the program ends all the same.
TEST_F(WindowManagerTest, KillMessageEndsTheProgramWhileADialDialogOfARequestDials) {
  StartDialer();
  QProcess request;
  request.setProcessEnvironment(environment_);
  EndWithThisProcess(request);
  request.start(ZELPDDE_PATH, {"execute", "ZELPDIAL", "DIAL", "[DIAL(555-1234)]"});
  ASSERT_FALSE(FindWindow("^Dial").isEmpty()) << "no Dial dialog opened";
  Run(ZELPDDE_PATH, {"post", "ZELPDIAL", "ZELP_KILL_TASKMAN_APPS"});
  EXPECT_EQ(DialerExitCode(), 0) << "the program lived on";
  EXPECT_TRUE(WaitFor([&] { return request.state() == QProcess::NotRunning; }));
}

}  // namespace
}  // namespace zelp
