// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the dialer has a display to show its windows on, found out before the toolkit starts
// (the toolkit ends a program that finds none with SIGABRT, which a client that had the session
// bus start the dialer sees only as "received signal 6"). Without one the dialer says why in
// words: on standard error, and, when the bus started it for a client, to that client's call.
#pragma once

#include <string>

namespace zelp {

// "" when there is a display to try (or the toolkit is told to use a platform other than X11,
// which it then checks itself), else the reason in words.
std::string MissingDisplayReason();

// Reports `reason` and returns the dialer's exit status. Started by the session bus for a
// client (DBUS_STARTER_BUS_TYPE is set), it takes its DDE name for a moment and answers every
// call queued for it with the reason as a D-Bus error, which zelpdde shows.
int RefuseToStartWithoutDisplay(int argc, char** argv, const std::string& reason);

}  // namespace zelp
