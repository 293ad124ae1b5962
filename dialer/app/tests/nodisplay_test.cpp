// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The real dialer with no display to show its window on: started from a shell, it says why and
// ends with status 1 (the toolkit alone would abort it); started by the session bus for zelpdde
// (a bus whose own environment lacks DISPLAY, as a bus started before the desktop's is),
// zelpdde prints the same words instead of "received signal 6".
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "peerprocess.h"

namespace {

// Runs the dialer and zelpdde as child processes in an environment stripped of display and bus
// variables, then checks how each ended and what it wrote to standard error. RunProgram turns one
// child's run into a ProgramRun, which the tests judge. The dialer test calls it directly; the
// zelpdde test must call StartBus first, because that adds the private bus's address to the
// environment the fixture keeps for the children.
struct ProgramRun {
  bool finished = false;
  bool crashed = false;
  int exitCode = -1;
  QString err;
};

// Blocks for up to 5 seconds until the program starts and 30 until it ends. On either timeout the
// child is killed and the result keeps its defaults, with err empty, so callers check finished
// before anything else.
ProgramRun RunProgram(const QString& program, const QStringList& arguments,
                      const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  ProgramRun run;
  run.finished = process.waitForStarted(5000) && process.waitForFinished(30000);
  if (!run.finished) {
    process.kill();
    process.waitForFinished(2000);
    return run;
  }
  // A death by signal, such as an abort, is not a NormalExit; exitCode means something only when
  // crashed is false.
  run.crashed = process.exitStatus() != QProcess::NormalExit;
  run.exitCode = process.exitCode();
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

class NoDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    environment_ = QProcessEnvironment::systemEnvironment();
    // On a developer's desktop these would be inherited, and the children would find a real
    // display or the user's own bus.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XAUTHORITY",
                             "DBUS_SESSION_BUS_ADDRESS", "DBUS_STARTER_BUS_TYPE"})
      environment_.remove(name);
    environment_.insert("ZELP_ROOT", dir_.filePath("root"));
    environment_.insert("HOME", dir_.filePath("home"));
  }

  void TearDown() override {
    // Null in a test that starts no bus, or when StartBus failed before creating the process.
    if (!bus_) return;
    bus_->kill();
    bus_->waitForFinished(5000);
  }

  // A session bus whose service directory starts the dialer, run with the environment above.
  bool StartBus() {
    QDir().mkpath(dir_.filePath("services"));
    QFile service(dir_.filePath("services/org.zelp.dde.ZELPDIAL.service"));
    if (!service.open(QIODevice::WriteOnly)) return false;
    service.write("[D-BUS Service]\nName=org.zelp.dde.ZELPDIAL\nExec=\"" ZELPDIAL_PATH "\"\n");
    service.close();
    QFile config(dir_.filePath("bus.conf"));
    if (!config.open(QIODevice::WriteOnly)) return false;
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                 "1.0//EN\"\n \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen><servicedir>" +
                 dir_.filePath("services").toUtf8() +
                 "</servicedir><policy context=\"default\"><allow send_destination=\"*\" "
                 "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy>"
                 "</busconfig>\n");
    // Closing flushes the text to disk before the daemon reads it.
    config.close();
    bus_ = std::make_unique<QProcess>();
    EndWithThisProcess(*bus_);
    // Taken before the bus address is added below: the dialer inherits this environment from the
    // daemon, so it has no DISPLAY either.
    bus_->setProcessEnvironment(environment_);
    // Without forking, the daemon stays this QProcess's child, so the kill in TearDown reaches it.
    bus_->start("dbus-daemon",
                {"--config-file=" + dir_.filePath("bus.conf"), "--nofork", "--print-address"});
    if (!bus_->waitForStarted(5000)) return false;
    // One read may bring only part of the address, so this waits for a whole line and gives up
    // after 5 seconds of silence.
    while (!bus_->canReadLine())
      if (!bus_->waitForReadyRead(5000)) return false;
    environment_.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromUtf8(bus_->readLine().trimmed()));
    return true;
  }

  QTemporaryDir dir_;
  QProcessEnvironment environment_;
  std::unique_ptr<QProcess> bus_;
};

TEST_F(NoDisplayTest, DialerStartedWithoutADisplaySaysWhyAndEnds) {
  struct Case {
    const char* display;  // nullptr: DISPLAY is not set
    const char* says;
  };
  for (const Case& c : {Case{nullptr, "there is no display to show it on (DISPLAY is not set)"},
                        Case{":97", "the display :97 cannot be opened"}}) {
    SCOPED_TRACE(c.display ? c.display : "unset");
    // A copy for each case, so DISPLAY=:97 never reaches the fixture's environment. That case
    // needs a machine with no display :97.
    QProcessEnvironment environment = environment_;
    if (c.display) environment.insert("DISPLAY", c.display);
    ProgramRun run = RunProgram(ZELPDIAL_PATH, {}, environment);
    ASSERT_TRUE(run.finished);
    EXPECT_FALSE(run.crashed) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QString("zelpdial: ZELP Dialer cannot start: ") + c.says))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("dbus-update-activation-environment"))
        << "a dialer the user started is told nothing about the bus";
  }
}

TEST_F(NoDisplayTest, ZelpddePassesOnWhyTheDialerTheBusStartedCannotShow) {
  ASSERT_TRUE(StartBus());
  for (const QStringList& command :
       {QStringList{"dial", "555-0101"}, QStringList{"execute", "ZELPDIAL", "DIAL", "[HANGUP]"}}) {
    SCOPED_TRACE(command.join(' ').toStdString());
    ProgramRun run = RunProgram(ZELPDDE_PATH, command, environment_);
    ASSERT_TRUE(run.finished);
    // This is zelpdde's own status, distinct from the 1 with which the dialer ends.
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("there is no display to show it on (DISPLAY is not set)"))
        << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("dbus-update-activation-environment DISPLAY XAUTHORITY"))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("signal")) << run.err.toStdString();
  }
}

}  // namespace
