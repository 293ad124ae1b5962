// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one connection to the session bus, shared by atoms, window messages and the DDE
// server, so that every object the program exports answers through every name it owns. The
// connection is made on first use (after the QCoreApplication exists); without a session bus it
// stays unconnected and every bus operation fails: callers show ProgramBusError() to the user.
#pragma once

#include <QDBusConnection>

#include <string>

namespace zelp {

QDBusConnection ProgramBus();

bool ProgramBusConnected();

// What went wrong, in words for a message box; "" while the bus is connected.
std::string ProgramBusError();

}  // namespace zelp
