// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// FindStartupDrive: the drive that holds a DOS start-up file. Drives A: to Z: of the drive tree
// are tried in order; removable ones are passed over, a missing drive after a fixed one ends the
// search with the given message, and the first fixed drive holding the file wins (else the last
// fixed drive seen). A drive showing the host's root counts as removable, so that no start-up
// file is ever made or changed outside the drive tree's own drives. The letter is set in both paths
// of the pair and stays for the run.
#pragma once

#include "installer/engine/installercontext.h"

namespace zelp::installer {

enum class DriveKind { Missing, Removable, Fixed };
DriveKind QueryDriveKind(int drive);  // 1 = A: ... 26 = Z:

// 0 when the search gave up (message shown), else 1.
int FindStartupDrive(InstallerContext& ctx, Owner owner, StartupFilePair& pair,
                     unsigned missingMessage);

}  // namespace zelp::installer
