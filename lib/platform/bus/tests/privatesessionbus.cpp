// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "privatesessionbus.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "peerprocess.h"

// Starts a dbus-daemon as a child of the test process, reads the address it prints and puts that
// into the environment, where this process and its later children look for the session bus. This
// has to happen before anything connects to the session bus. TearDown ends the daemon and removes
// the configuration file if one was written.
void PrivateSessionBus::SetUp() {
  daemon_ = new QProcess;
  EndWithThisProcess(*daemon_);
  daemon_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QStringList arguments{QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address")};
  if (!activation_) {
    // The process id in the name keeps test binaries running side by side from overwriting each
    // other's file.
    configFile_ = QDir::temp().filePath(
        QStringLiteral("zelp-bus-%1.conf").arg(QCoreApplication::applicationPid()));
    QFile config(configFile_);
    ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // No service directory is named, so the daemon has nothing to start on demand. Any name may be
    // owned, which the tests need.
    config.write(
        "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
        "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
        "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    arguments = {QStringLiteral("--config-file=") + configFile_, QStringLiteral("--nofork"),
                 QStringLiteral("--print-address")};
  }
  daemon_->start(QStringLiteral("dbus-daemon"), arguments);
  ASSERT_TRUE(daemon_->waitForStarted(5000)) << "dbus-daemon cannot be started";
  // The 5 s bound applies to each wait for more output, not to the loop as a whole.
  while (!daemon_->canReadLine()) {
    ASSERT_TRUE(daemon_->waitForReadyRead(5000)) << "dbus-daemon printed no address";
  }
  QByteArray address = daemon_->readLine().trimmed();
  ASSERT_FALSE(address.isEmpty());
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void PrivateSessionBus::TearDown() {
  // Nothing to end when SetUp never created the process.
  if (daemon_ == nullptr) return;
  daemon_->kill();
  daemon_->waitForFinished(5000);
  delete daemon_;
  daemon_ = nullptr;
  if (!configFile_.isEmpty()) QFile::remove(configFile_);
}
