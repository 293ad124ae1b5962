// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The numbers of the window messages the programs name by number: what a hot key or a toolbar
// posts (WM_COMMAND), what a keypad types (WM_CHAR), and the settings-change broadcast
// (WM_WININICHANGE). They are the system's own values, kept so that the DDE and window-message
// peers, which pass them as numbers, agree.
#pragma once

namespace zelp {

constexpr unsigned WM_WININICHANGE = 0x001A;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_COMMAND = 0x0111;

}  // namespace zelp
