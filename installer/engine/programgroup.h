// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// RebuildProgramGroup: the product's Program Manager group made to match what is installed,
// through the "Progman" DDE conversation: the group is always deleted first, then created again
// with its items when installing or while some product is still recorded. Program Manager's
// replies are not relied on.
#pragma once

#include <string>
#include <vector>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

enum class GroupMode { Install, Removal };

// The commands, in the order they are sent (DeleteGroup, then CreateGroup and AddItem lines).
std::vector<std::string> ProgramGroupCommands(InstallerContext& ctx, GroupMode mode);

void RebuildProgramGroup(InstallerContext& ctx, Owner client, GroupMode mode);

}  // namespace zelp::installer
