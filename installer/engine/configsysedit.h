// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AddDevicesToConfigSys: for each driver of the script's [configsys] list, CONFIG.SYS keeps or
// gets one "DEVICE=" line with the driver's full path (shared directory, else the system
// directory) and loses lines that load it from elsewhere; REM lines are never touched. The old
// file stays as CONFIG.ZLP whenever a line was added or dropped; with several drivers, CONFIG.ZLP
// keeps the user's own file from the first edit that kept one, never a result of the installer.
#pragma once

#include "installer/engine/installercontext.h"

namespace zelp::installer {

void AddDevicesToConfigSys(InstallerContext& ctx, Owner owner);

}  // namespace zelp::installer
