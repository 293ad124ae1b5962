#include "platform/bus/programbus.h"

#include <QDBusError>

namespace zelp {

QDBusConnection ProgramBus() {
  // Qt keeps one session-bus connection per process; every part of the program goes through it.
  return QDBusConnection::sessionBus();
}

bool ProgramBusConnected() {
  return ProgramBus().isConnected();
}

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
