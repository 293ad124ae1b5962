// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The line the dialer's calls go on, as "Line" of its settings says: the modem (no maker: the
// Dial dialog's session makes its own) or the SIP account.
#pragma once

#include "dialer/modem/dialsession.h"
#include "foundation/mstring.h"

namespace zelp {

class SharedSipLine;

// Empty for the modem. On the SIP line: a user of shared (the program's one line, so the account
// is registered once), or, without it, a line of its own.
LineMaker DialLine(const MString& settingsFile, SharedSipLine* shared = nullptr);

// Whether the settings send calls through the SIP account.
bool SipLineChosen(const MString& settingsFile);

}  // namespace zelp
