#include "privatesessionbus.h"

#include <QProcess>

#include "peerprocess.h"

void PrivateSessionBus::SetUp() {
  daemon_ = new QProcess;
  EndWithThisProcess(*daemon_);
  daemon_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  daemon_->start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--session"), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address")});
  ASSERT_TRUE(daemon_->waitForStarted(5000)) << "dbus-daemon cannot be started";
  while (!daemon_->canReadLine()) {
    ASSERT_TRUE(daemon_->waitForReadyRead(5000)) << "dbus-daemon printed no address";
  }
  QByteArray address = daemon_->readLine().trimmed();
  ASSERT_FALSE(address.isEmpty());
  qputenv("DBUS_SESSION_BUS_ADDRESS", address);
}

void PrivateSessionBus::TearDown() {
  if (daemon_ == nullptr) return;
  daemon_->kill();
  daemon_->waitForFinished(5000);
  delete daemon_;
  daemon_ = nullptr;
}
