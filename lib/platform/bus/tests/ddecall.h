// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A DDE call straight on the bus, as another program makes it: Initiate, Execute or Terminate on
// an application's server, answered asynchronously, for tests that keep a call in flight while
// the serving program goes on (a dial that waits for its dialog, a hang-up during a modem wait).
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QString>
#include <QVariantList>

#include <string_view>

#include "platform/bus/busnames.h"

namespace zelp::testing {

inline QDBusPendingCall CallDdeServer(QDBusConnection bus, std::string_view application,
                                      const QString& method, const QVariantList& args,
                                      int timeoutMs) {
  auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
  QDBusMessage call =
      QDBusMessage::createMethodCall(QString::fromStdString(bus::DdeServiceName(application)),
                                     text(bus::kDdePath), text(bus::kDdeInterface), method);
  call.setArguments(args);
  return bus.asyncCall(call, timeoutMs);
}

}  // namespace zelp::testing
