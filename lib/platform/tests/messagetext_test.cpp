// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Message texts: only "%s" takes an argument, and no text or argument makes formatting fail.
#include "platform/messagetext.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

TEST(FormatMessageText, OnlyPercentSTakesAnArgument) {
  EXPECT_EQ(FormatMessageText("File %s is %d%%", {"c:\\a%s%n.dll"}), "File c:\\a%s%n.dll is %d%");
  EXPECT_EQ(FormatMessageText("%s and %s", {"one"}), "one and ");
}

TEST(FormatMessageText, TextWithoutPlaceholderIsShownAsItIs) {
  EXPECT_EQ(FormatMessageText("Could not save.", {"C:\\ZELP\\ZELPDIAL.CSV"}), "Could not save.");
  EXPECT_EQ(FormatMessageText("100%", {"x"}), "100%");
  EXPECT_EQ(FormatMessageText("", {}), "");
}

}  // namespace
}  // namespace zelp
