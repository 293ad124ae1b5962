// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window a program shows carries the program's icon, as the window manager and the task
// bar see it (_NET_WM_ICON on the real X server): also a Dial dialog that no window of the
// dialer opened (a bus request), a refused link's message box, the help viewer and the
// installer's first message box.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "platform/testing/waitfor.h"

namespace {

using zelp::testing::WaitFor;

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

class ProgramIconsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QDir(root_.path()).mkpath("drive_c/ZELP");
    QDir(root_.path()).mkpath("dosdevices");
    QFile::link("../drive_c", root_.path() + "/dosdevices/c:");
    QFile::link("/", root_.path() + "/dosdevices/z:");
    WriteFile(root_.path() + "/dosdevices/com1", "sim\ndial nocarrier:60000\n");
    environment_ = QProcessEnvironment::systemEnvironment();
    environment_.insert("ZELP_ROOT", root_.path());
    environment_.insert("QT_QPA_PLATFORM", "xcb");
  }
  void TearDown() override {
    for (QProcess* process : programs_) {
      process->kill();
      process->waitForFinished(5000);
      delete process;
    }
  }

  qint64 Start(const QString& path, const QStringList& arguments) {
    auto* process = new QProcess;
    programs_.push_back(process);
    process->setProcessEnvironment(environment_);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(path, arguments);
    return process->waitForStarted(5000) ? process->processId() : 0;
  }
  // What a tool printed, once it has ended.
  QString Run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start(tool, arguments);
    WaitFor([&] { return process.state() == QProcess::NotRunning; });
    if (process.state() != QProcess::NotRunning) process.kill();
    process.waitForFinished(2000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
  }
  // The first visible window of the process whose title matches, waiting for it to show (both
  // must hold: xdotool takes either by default).
  QString FindWindow(qint64 pid, const QString& title) {
    QString found;
    WaitFor([&] {
      found = Run("xdotool", {"search", "--all", "--onlyvisible", "--pid", QString::number(pid),
                              "--name", title})
                  .section('\n', 0, 0);
      return !found.isEmpty();
    });
    return found;
  }
  bool HasIcon(const QString& window) {
    return Run("xprop", {"-id", window, "_NET_WM_ICON"}).startsWith("_NET_WM_ICON(CARDINAL) = ");
  }

  QTemporaryDir root_;
  QProcessEnvironment environment_;
  std::vector<QProcess*> programs_;
};

TEST_F(ProgramIconsTest, TheDialersWindowsWithoutItsMainWindowBehindThemCarryItsIcon) {
  const QString program = root_.path() + "/drive_c/ZELP/zelpdial";
  ASSERT_TRUE(QFile::copy(ZELPDIAL_PATH, program));
  WriteFile(root_.path() + "/drive_c/ZELP/ZELPDIAL.INI",
            "[Modem Settings]\r\nPort=1\r\nBaud=2400\r\n");
  qint64 dialer = Start(program, {});
  QString main = FindWindow(dialer, "^ZELP Dialer$");
  ASSERT_FALSE(main.isEmpty()) << "the main window did not show";
  EXPECT_TRUE(HasIcon(main));
  Run(ZELPDDE_PATH, {"dial", "555-1234"});
  QString dial = FindWindow(dialer, "^Dial");
  ASSERT_FALSE(dial.isEmpty()) << "the bus request opened no Dial dialog";
  EXPECT_TRUE(HasIcon(dial)) << "the Dial dialog of a bus request";

  qint64 refused = Start(program, {"tel:---"});  // no digits
  QString box = FindWindow(refused, ".");
  ASSERT_FALSE(box.isEmpty()) << "the refused link showed no message box";
  EXPECT_TRUE(HasIcon(box)) << "the refused link's message box";
}

TEST_F(ProgramIconsTest, TheHelpViewerAndTheInstallerCarryTheirIcons) {
  qint64 viewer = Start(ZELPHELP_PATH, {ZELPDIAL_HELP_PATH});
  QString help = FindWindow(viewer, ".");
  ASSERT_FALSE(help.isEmpty()) << "the help viewer showed no window";
  EXPECT_TRUE(HasIcon(help)) << "the help viewer";

  // An installer with no script beside it says so in a message box.
  const QString installer = root_.path() + "/drive_c/INSTALL";
  ASSERT_TRUE(QFile::copy(INSTALL_PATH, installer));
  qint64 install = Start(installer, {});
  QString box = FindWindow(install, ".");
  ASSERT_FALSE(box.isEmpty()) << "the installer showed no window";
  EXPECT_TRUE(HasIcon(box)) << "the installer's message box";
}

}  // namespace
