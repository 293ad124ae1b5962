// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Resource and class names compare as the platform compares them: ASCII letters without regard
// to case, everything else exactly. Shared by every registry of this layer.
#pragma once

#include <string_view>

namespace zelp {

bool SameResourceName(std::string_view a, std::string_view b);

}  // namespace zelp
