// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// libphonenumber comes in with the first comparison of two numbers, not with the program: a
// program that links what the dialer links has not loaded it, and a comparison of two ways of
// writing one number loads it (through ZELPPHONE.DLL) and finds them the same.

#include <gtest/gtest.h>

#include "dialer/app/numbercomparison.h"
#include "platform/testing/libraryloaded.h"

namespace zelp {
namespace {

bool PhoneNumberLibraryLoaded() { return testing::LibraryLoaded("libphonenumber.so.8"); }

// The one case of this program: it must run before anything else here has compared numbers.
TEST(PhoneLibraryTest, TheLibraryIsLoadedByTheFirstComparisonNotWithTheProgram) {
  EXPECT_FALSE(PhoneNumberLibraryLoaded()) << "the dialer's start loads libphonenumber";
  const NumberComparison comparison("1");
  // Only the library tells these apart from the digits' rule: the country code's "1" in front.
  EXPECT_TRUE(comparison.Agree("+1 555 123 4567", "(555) 123-4567"));
  EXPECT_FALSE(comparison.Agree("+1 555 123 4567", "+44 555 123 4567"));
  EXPECT_TRUE(PhoneNumberLibraryLoaded());
}

}  // namespace
}  // namespace zelp
