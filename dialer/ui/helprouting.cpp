// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/ui/helprouting.h"

namespace zelp {

HelpRequest RedirectHelp(HelpRequest request) {
  // Automatic contexts of resources 1 to 511.
  bool automatic = request.data > kAutomaticHelpBase && request.data <= kAutomaticHelpBase + 511;
  if (request.command != HELP_PARTIALKEY && automatic) return {0, HELP_INDEX};
  return request;
}

}  // namespace zelp
