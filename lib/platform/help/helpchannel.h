// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The request channel of a running help viewer: one Unix socket per help file, in a directory only
// this user can enter ($XDG_RUNTIME_DIR, else a private /tmp/zelphelp-UID), named after a hash of
// the file's canonical path. A viewer listens on it; WinHelp and a second viewer hand requests
// over it and wait (bounded) for the viewer's "OK" once it has acted on the request.
#pragma once

#include <string>

#include "platform/help/helprequest.h"

namespace zelp {

constexpr char kHelpReplyOk[] = "OK\n";

// The path every party uses for a help file: the real path when it exists, else made absolute.
std::string CanonicalHelpPath(const std::string& hostPath);

// The private directory for channels; "" when neither a safe runtime dir nor a safe fallback
// exists.
std::string HelpChannelDirectory();

// The channel of a help file (give it the canonical path); "" when there is no private directory.
std::string HelpChannelPath(const std::string& canonicalHelpPath);

enum class HelpDelivery {
  Delivered,  // a viewer of that file took the request and answered OK
  NoViewer,   // nobody listens on the file's channel (none, or a stale socket)
  Failed,     // a viewer was reached but did not answer in time, or the write failed
};

HelpDelivery SendHelpRequest(const std::string& canonicalHelpPath, const HelpRequest& request,
                             int replyTimeoutMs = 3000);

}  // namespace zelp
