// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether any window of any program has the keyboard focus, as DialText asks before it opens a
// Dial dialog, and whether the PRIMARY selection is that program's, as the hot key's copy step
// asks before it takes the selection. On X11 the server's input focus and selection owner
// answer; where a program cannot see other programs' windows (Wayland, the offscreen platform) a
// focus is assumed and the selection is taken, so a dial still opens.
#pragma once

namespace zelp {

bool FocusWindowExists();

// True when the owner of PRIMARY is a window of the X client whose top-level window has the
// focus: text selected earlier in some other program is not what the user means now.
bool SelectionBelongsToFocusedProgram();

}  // namespace zelp
