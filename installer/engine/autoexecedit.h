// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AddShareToAutoexec: when the script asks for SHARE ([share] install = Y...) and file sharing
// is missing, offers to put a SHARE line first in AUTOEXEC.BAT, keeping the old file as
// AUTOEXEC.ZLP. The install run sets its SHARE-added flag on 1.
#pragma once

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// 1 = the SHARE line was written, else 0. ctx.probeShare says whether sharing is there.
int AddShareToAutoexec(InstallerContext& ctx, Owner owner);

}  // namespace zelp::installer
