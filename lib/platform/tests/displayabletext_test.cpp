// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What counts as UTF-8 decides how outside text is read: a byte sequence that is not well-formed
// UTF-8 is read as Windows-1252 as a whole, never as UTF-8 with holes.
#include "platform/displayabletext.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

TEST(DisplayableUtf8, OnlyWellFormedUtf8IsReadAsUtf8) {
  const struct {
    std::string_view text;
    bool utf8;
  } cases[] = {
      {"", true},
      {"plain 555", true},
      {"\xC3\xA9", true},           // é
      {"\xE2\x98\x8E", true},       // a telephone sign
      {"\xF0\x9F\x93\x9E", true},   // a receiver, beyond the BMP
      {"\xC3", false},              // cut short
      {"\xE2\x98", false},          // cut short
      {"\xC0\xAF", false},          // an overlong "/"
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // a surrogate
      {"\xF4\x90\x80\x80", false},  // beyond U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\x92", false},  // a lone continuation byte
      {"M\xFCller", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidUtf8(c.text), c.utf8) << c.text;
}

TEST(DisplayableUtf8, TextNotInUtf8IsReadAsWindows1252AsAWhole) {
  // The "é" here is two Windows-1252 characters, as the whole text is not UTF-8.
  EXPECT_EQ(DisplayableUtf8("\xC3\xA9\x80"), "\xC3\x83\xC2\xA9\xE2\x82\xAC");
  EXPECT_EQ(DisplayableUtf8("\xF0\x9F\x93\x9E\x1B"), "\xF0\x9F\x93\x9E?");
}

}  // namespace
}  // namespace zelp
