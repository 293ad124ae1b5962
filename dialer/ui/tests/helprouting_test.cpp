// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "dialer/ui/helprouting.h"

namespace zelp {
namespace {

// Checks RedirectHelp at both edges of the automatic range and for requests that must pass
// unchanged.
TEST(HelpRouting, AutomaticResourceContextsOpenTheContents) {
  struct Case {
    HelpRequest in;
    HelpRequest out;
  };
  // The base 0x20000 is 131072, so 131073 to 131583 are redirected, while 131072 and 131584 just
  // outside are not. A HELP_PARTIALKEY request passes even with 131328, a value inside the range.
  const Case cases[] = {
      {{131328, HELP_CONTEXT}, {0, HELP_INDEX}},  // the main window's automatic context
      {{131073, HELP_CONTEXT}, {0, HELP_INDEX}},  // resource 1
      {{131583, HELP_CONTEXT}, {0, HELP_INDEX}},  // resource 511
      {{131072, HELP_CONTEXT}, {131072, HELP_CONTEXT}},
      {{131584, HELP_CONTEXT}, {131584, HELP_CONTEXT}},
      {{2000, HELP_CONTEXT}, {2000, HELP_CONTEXT}},
      {{3000, HELP_CONTEXT}, {3000, HELP_CONTEXT}},
      {{131328, HELP_PARTIALKEY}, {131328, HELP_PARTIALKEY}},
      {{0, HELP_HELPONHELP}, {0, HELP_HELPONHELP}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RedirectHelp(c.in), c.out) << c.in.data << " / " << c.in.command;
}

}  // namespace
}  // namespace zelp
