// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// RefreshFileManagerAddOns: the maker's File Manager extension (WINFILE.INI [AddOns]
// ZelpLaunch) is unregistered, every file manager told to reload its extensions, and the entry
// written back, so that its files are not in use while the installer works.
#pragma once

#include "installer/engine/installercontext.h"

namespace zelp::installer {

void RefreshFileManagerAddOns(InstallerContext& ctx);

}  // namespace zelp::installer
