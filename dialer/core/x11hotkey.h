// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The system-wide hot key on X11: the key is grabbed on the root window in every combination of
// the lock keys (Caps Lock, Num Lock), so it fires whichever program has the focus. Elsewhere
// (Wayland without X11, the offscreen platform) there is no backend and registration fails.
#pragma once

#include <cstdint>
#include <memory>

#include "dialer/core/hotkeyregistry.h"

namespace zelp {

// nullptr when the program does not run on an X11 display.
std::unique_ptr<HotKeyBackend> CreateX11HotKeyBackend();

// The X keysym of a virtual-key code (0 when it has none).
unsigned long KeysymForVirtualKey(unsigned virtualKey);

}  // namespace zelp
