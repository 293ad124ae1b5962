// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the display server lets this program do with its windows and with other programs'
// selections. An X11 server lets a program place its windows, reports where they really stand
// and hands any selection to whoever asks. A Wayland compositor places every window itself and
// reports no position (each frame says it stands at 0,0), never says whether a window is
// minimized or restored (it grants a request to minimize and that is all), and offers a selection,
// the clipboard as the primary one, only to the window that has the keyboard focus.
#pragma once

namespace zelp {

bool ProgramPlacesWindows();
// The program hears when its window is minimized and when it is restored.
bool MinimizeIsReported();
// Only the program's focused window can read what another program selected or copied.
bool SelectionNeedsFocus();

}  // namespace zelp
