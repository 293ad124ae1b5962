// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/resourcename.h"

#include "platform/asciicase.h"

namespace zelp {

bool SameResourceName(std::string_view a, std::string_view b) { return EqualsNoCaseAscii(a, b); }

}  // namespace zelp
