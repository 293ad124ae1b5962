// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The destination directory of DLG_WELCOME: the one offered first (a recorded install of any
// of the three products, else the script's default, the Windows directory, or the system
// directory for a network user) and the form a typed directory takes (upper case, no spaces,
// no final backslash unless it is a drive root).
#pragma once

#include <string>
#include <string_view>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

struct OfferedDestination {
  std::string directory;
  bool previouslyInstalled = false;
};

OfferedDestination OfferDestination(InstallerContext& ctx);
std::string NormalizeDestination(std::string_view typed);

// The destination and each [SubDirectories] entry inside it, stopping at the first failure
// (its message shown). 1 = all exist.
int CreateDestination(InstallerContext& ctx, Owner owner);

}  // namespace zelp::installer
