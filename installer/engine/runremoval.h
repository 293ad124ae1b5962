// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// RunRemoval: product 1's files deleted (the script's [1D] and [1H] lists and ZELP.INI's
// [Group Files]), its install records cleared and the group rebuilt. RemoveFile sets the
// deleted-file flag for every deletion attempted; the run always completes.
#pragma once

#include <string>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

void RemoveFile(InstallerContext& ctx, const std::string& entry);
void RunRemoval(InstallerContext& ctx, Owner mainWindow);

}  // namespace zelp::installer
