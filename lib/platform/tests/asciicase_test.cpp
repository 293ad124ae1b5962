// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ASCII case folding: letters fold, every other byte (those of the ANSI code page above 127
// included) stays as it is.
#include "platform/asciicase.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

TEST(AsciiCaseTest, OnlyAsciiLettersFold) {
  EXPECT_EQ(ToUpperAscii("com1: zelp\xe4\xfc@[`{"), "COM1: ZELP\xe4\xfc@[`{");
  EXPECT_EQ(ToLowerAscii("COM1: ZELP\xc4\xdc@[`{"), "com1: zelp\xc4\xdc@[`{");
}

TEST(AsciiCaseTest, ComparisonsIgnoreAsciiCaseOnly) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {{"Intl", "INTL", true},  {"intl", "intl ", false}, {"", "", true},
                        {"\xe4", "\xc4", false}, {"@", "`", false},        {"[", "{", false}};
  for (const Case& c : cases)
    EXPECT_EQ(EqualsNoCaseAscii(c.a, c.b), c.equal) << c.a << " / " << c.b;
  EXPECT_TRUE(StartsWithNoCaseAscii("ZELPDIAL.HLP", "zelp"));
  EXPECT_FALSE(StartsWithNoCaseAscii("ZEL", "zelp"));
}

}  // namespace
}  // namespace zelp
