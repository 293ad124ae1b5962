// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CreateDirectoryPath: makes every level of a DOS path exist, drive first, and leaves the
// current drive and directory at it. Only the first 128 characters of the path count.
#pragma once

#include <string_view>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// 1 = every level exists; 0 = a level could not be made ("Cannot create directory.") or the
// drive could not be selected ("Invalid Drive"), the message shown.
int CreateDirectoryPath(InstallerContext& ctx, Owner owner, std::string_view path);

}  // namespace zelp::installer
