// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The command a desktop's own keyboard-shortcut settings run to have the dialer dial the text
// selected in any program ("zelpdde dial-selection"), where the dialer cannot take a key itself.
// Preferences shows it exactly as it must be typed there: the zelpdde beside the dialer, by name
// when the search path finds that one, else by its full path.
#pragma once

#include <string>

namespace zelp {

// The registered window message that command posts to the dialer's main window.
constexpr const char* kDialSelectionMessage = "ZELP_DIAL_SELECTION";

std::string DialSelectionCommand();

}  // namespace zelp
