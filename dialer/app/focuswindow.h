// Whether any window of any program has the keyboard focus, as DialText asks before it opens a
// Dial dialog. On X11 the server's input focus answers; where a program cannot see other
// programs' focus (Wayland, the offscreen platform) a focus is assumed, so a dial still opens.
#pragma once

namespace zelp {

bool FocusWindowExists();

}  // namespace zelp
