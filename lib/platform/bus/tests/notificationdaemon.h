// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// dunst as the notification daemon of a test: on the test's X server, serving
// org.freedesktop.Notifications on the test's session bus, and gone from it again when the test
// ends, so the next test starts on a bus without the service. dunstctl reads what it showed.
#pragma once

#include <QDBusConnectionInterface>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <string>
#include <string_view>

#include "peerprocess.h"
#include "platform/bus/programbus.h"
#include "platform/testing/waitfor.h"

namespace zelp::testing {

class NotificationDaemon {
 public:
  static constexpr const char* kDunst = "/usr/bin/dunst";
  static constexpr const char* kDunstctl = "/usr/bin/dunstctl";

  // Why a test cannot have the daemon here, for its skip; "" when it can.
  static std::string Missing() {
    if (access(kDunst, X_OK) != 0 || access(kDunstctl, X_OK) != 0)
      return "dunst is not installed (scripts/setup installs it)";
    if (!getenv("DISPLAY")) return "no X server for the notification daemon";
    return "";
  }

  static bool ServiceOnBus() {
    return ProgramBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.Notifications"));
  }

  // What dunstctl prints for arguments; "" when it did not answer within 5 s.
  static std::string Control(const QStringList& arguments) {
    QProcess tool;
    tool.start(QString::fromLatin1(kDunstctl), arguments);
    if (!tool.waitForFinished(5000)) {
      tool.kill();
      tool.waitForFinished(1000);
      return "";
    }
    return tool.readAllStandardOutput().toStdString();
  }
  // How many notifications dunstctl counts as which ("displayed", "history"); -1 when it gave
  // no count (no answer within 5 s, no daemon on the bus), which no wait takes for "none".
  static int Count(const char* which) {
    const std::string said = Control({"count", which});
    int count = -1;
    const char* end = said.data() + said.size();
    const auto [last, error] = std::from_chars(said.data(), end, count);
    if (error != std::errc() || last == said.data() || count < 0) return -1;
    return std::string_view(last, size_t(end - last)).find_first_not_of(" \n") ==
                   std::string_view::npos
               ? count
               : -1;
  }

  NotificationDaemon() = default;
  NotificationDaemon(const NotificationDaemon&) = delete;
  NotificationDaemon& operator=(const NotificationDaemon&) = delete;
  ~NotificationDaemon() { Stop(); }

  // "" once dunst, with config (an empty file by default: its built-in settings), serves the
  // notification service; else what went wrong.
  std::string Start(const QString& config = QStringLiteral("/dev/null")) {
    EndWithThisProcess(process_);
    process_.start(QString::fromLatin1(kDunst), {QStringLiteral("-config"), config});
    if (!process_.waitForStarted(5000)) return "dunst did not start";
    if (!WaitFor(ServiceOnBus)) return "dunst did not take the notification service";
    return "";
  }

  // Ends it, and waits (bounded) until the service has left the bus.
  void Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(3000)) process_.kill();
    process_.waitForFinished(3000);
    WaitFor([] { return !ServiceOnBus(); });
  }

 private:
  QProcess process_;
};

}  // namespace zelp::testing
