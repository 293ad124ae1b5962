// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the dialer's dialogs send a help request. The dialogs sit below the application, so the
// application sets the handler once as it starts (its ShowHelp, which redirects and opens the
// help file) and clears it as it goes; a request without a handler (a dialog on its own in a
// test or a snapshot) does nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace zelp {

using DialerHelpHandler = std::function<void(uint32_t data, unsigned command)>;

// Replaces the handler; an empty one clears it.
void SetDialerHelpHandler(DialerHelpHandler handler);
void ShowDialerHelp(uint32_t data, unsigned command);

}  // namespace zelp
