// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CheckSpace: the free space on the destination's drive against the script's byte counts
// (exespace, helpspace, rqdspace), asking Retry or Cancel while it falls short.
#pragma once

#include <cstdint>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// The sum of the three space lists, in 64 bits (no sum of large counts wraps around).
int64_t RequiredBytes(const InstallScript& script);
// Drive 1 (A:) ... 26 of the destination, the current drive when it names none.
int DestinationDrive(const std::string& destination);

// 1 = enough space, 0 = the user cancelled.
int CheckSpace(InstallerContext& ctx, Owner owner);

}  // namespace zelp::installer
