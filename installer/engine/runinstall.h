// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// RunInstall: the install run behind DLG_INSTALLTYPE's Install button, with the status window
// showing it. Required files first (a cancel there ends the run before any start-up file is
// touched), then the start-up file edits, product 1's program and help files, the group, and
// the offer of the dialer as the program for telephone links.
#pragma once

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// 1 = completed; 0 = cancelled (files already installed stay, no group is written).
int RunInstall(InstallerContext& ctx, Owner owner);

}  // namespace zelp::installer
