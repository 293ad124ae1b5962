// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The binding of the optional 3D-look library "ZELPX.DLL": looked for in the system directory,
// then next to the program, then by the ordinary search; loaded only by Register3dLook; its
// entry points looked up by name at each call. A missing file, library or entry point is never
// reported: each call returns 0 and the program keeps its plain look.
#pragma once

#include <cstdint>
#include <string>

namespace zelp {

// Loads the library if it is not loaded; ZELPXRegister's result, 0 on any failure.
uint16_t Register3dLook(uint16_t instance);
// ZELPXAutoSubclass's result; 0 without a loaded library or the entry point.
uint16_t AutoSubclass3dLook(uint16_t instance);
// ZELPXColorChange's result; 0 without a loaded library or the entry point.
uint16_t ColorChange3dLook();
// Calls ZELPXUnregister when present, frees the library; 1 when one was loaded, else 0.
uint16_t Unregister3dLook(uint16_t instance);

bool Is3dLookLoaded();
// The DOS path the library would be loaded from; "" when there is none.
std::string Find3dLookLibrary();

}  // namespace zelp
