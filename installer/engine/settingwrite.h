// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// WriteInstallerSetting: every profile write the installer makes (its record, the Task Manager
// and load= lines, the shared-file and group-file keys). A file that cannot be written is said to
// the user and the run goes on without the value, as it goes on past a program file that could
// not be copied.
#pragma once

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// WritePrivateProfileString's arguments (a null key deletes the section, a null value the key).
// False when the file could not be written; the user has then been told, once a run for each
// file, so that a full disk shows one box rather than one for every key.
bool WriteInstallerSetting(InstallerContext& ctx, const char* section, const char* key,
                           const char* value, const char* file);

}  // namespace zelp::installer
