// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The release of the ZELP Dialer distribution: every program and library the installer copies
// declares it in its version record (ZELP_VERSION_RECORD), so the installer's version check keeps
// a newer copy from being replaced by an older one. The news stub keeps its own numbering.
#pragma once

#include <string_view>

#include "platform/version/fileversion.h"

namespace zelp {

inline constexpr FileVersion kProductFileVersion{3, 1, 0, 0};
inline constexpr std::string_view kProductVersionText = "3.01";

}  // namespace zelp
