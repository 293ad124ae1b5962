// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Writes settings kept behind (WritePrivateProfileStringBehind) from the Qt event loop: once the
// program has been idle of such values for a short while, and when the application ends. So a
// window dragged across the screen costs one rewrite of its settings file when it comes to rest,
// and none before the window's first paint.
#pragma once

#include <functional>

namespace zelp {

constexpr int kProfileWriteBehindIdleMs = 400;

// Does nothing until a QCoreApplication exists; calling it again is harmless. The values kept
// are written when the application object goes, at the latest.
void InstallProfileWriteBehind();

// Called on the event loop when values kept behind could not be written (not at the
// application's end, when no window is left to say so). Replaces the one set before; an empty
// one stops the reports.
void SetProfileWriteBehindFailureReport(std::function<void()> report);

}  // namespace zelp
