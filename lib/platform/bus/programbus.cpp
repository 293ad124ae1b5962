// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/programbus.h"

#include <QDBusError>

#include <dbus/dbus.h>

#include <mutex>

namespace zelp {
namespace {

// A connection stops reading while the messages it holds add up to more than its received-size
// limit (63 MB by default) and reads on once they are freed. They are freed on the main thread,
// and Qt cannot turn the connection's socket notifier back on from there, so a single message of
// 64 MB or more (the protocol allows 128 MB) stopped the program's bus for good. Above twice the
// largest message no single message can reach the limit.
void LetNoSingleMessageStopReading(QDBusConnection& bus) {
  static std::once_flag once;
  if (!bus.isConnected()) return;
  std::call_once(once, [&bus] {
    if (auto* connection = static_cast<DBusConnection*>(bus.internalPointer()))
      dbus_connection_set_max_received_size(connection, 2L * DBUS_MAXIMUM_MESSAGE_LENGTH);
  });
}

}  // namespace

QDBusConnection ProgramBus() {
  // Qt keeps one session-bus connection per process; every part of the program goes through it.
  QDBusConnection bus = QDBusConnection::sessionBus();
  LetNoSingleMessageStopReading(bus);
  return bus;
}

bool ProgramBusConnected() { return ProgramBus().isConnected(); }

std::string ProgramBusError() {
  QDBusConnection bus = ProgramBus();
  if (bus.isConnected()) return {};
  std::string text =
      "The desktop session bus (D-Bus) cannot be reached, so ZELP programs cannot find or "
      "talk to each other.";
  QDBusError error = bus.lastError();
  if (error.isValid() && !error.message().isEmpty()) {
    text += " ";
    text += error.message().toStdString();
  }
  text += " Start the program from a desktop session, or set DBUS_SESSION_BUS_ADDRESS.";
  return text;
}

}  // namespace zelp
