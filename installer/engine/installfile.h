// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// InstallFile: one script entry copied through the version library, with the retry prompts of
// each failure and the maker's special names (zelp2.dll records the shared directory;
// zelp2.dll and zelpcore.dll in use ask for a retry). A leading "!" (install only when absent)
// is removed from the caller's entry.
#pragma once

#include <string>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// 1 = done (installed, kept or skipped); 0 = the user cancelled a prompt.
int InstallFile(InstallerContext& ctx, Owner owner, const std::string& sourceDirectory,
                std::string& entry, const std::string& targetDirectory, bool shared);

}  // namespace zelp::installer
