// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's one door to its help file. Contexts that the framework makes up for a window or
// dialog resource (resource number + 0x20000) have no topic of their own: they open the help
// contents instead. Everything else, keyword searches included, passes unchanged.
#pragma once

#include <cstdint>

#include "platform/help/winhelp.h"

namespace zelp {

constexpr uint32_t kAutomaticHelpBase = 0x20000;

struct HelpRequest {
  uint32_t data;
  unsigned command;
  bool operator==(const HelpRequest&) const = default;
};

HelpRequest RedirectHelp(HelpRequest request);

}  // namespace zelp
