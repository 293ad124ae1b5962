// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Trimming and blanks: only the characters a reader names go, never a byte above 127 (a
// character of the ANSI code page that a host locale might take for a space).
#include "platform/asciitext.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

TEST(AsciiTextTest, TrimTakesOnlyTheNamedCharactersAtEitherEnd) {
  struct Case {
    std::string_view text;
    std::string_view chars;
    std::string_view trimmed;
  };
  const Case cases[] = {
      {"  Baud = 9600\t", kAsciiBlanks, "Baud = 9600"},
      {" \t ", kAsciiBlanks, ""},
      {"", kAsciiBlanks, ""},
      {"\fkey\r", kAsciiBlanks, "\fkey\r"},
      {"\r\n\v\f DATE \t\r\n", kAsciiSpaces, "DATE"},
      {"\xa0name\xa0", kAsciiSpaces, "\xa0name\xa0"},
      {"\x85name ", kAsciiSpaces, "\x85name"},
      {"a", kAsciiSpaces, "a"},
      {" , ", " ", ","},
  };
  for (const Case& c : cases) EXPECT_EQ(Trim(c.text, c.chars), c.trimmed) << '"' << c.text << '"';
}

// An INI value of blanks alone is copied out of the trimmed view: it must point into the text.
TEST(AsciiTextTest, NothingLeftIsStillAViewIntoTheText) {
  const std::string_view blanks = " \t ";
  EXPECT_EQ(Trim(blanks, kAsciiBlanks).data(), blanks.data() + blanks.size());
}

TEST(AsciiTextTest, SpacesAreTheCLocalesAndBlanksTheLinesOwn) {
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    const bool space = b == ' ' || (b >= '\t' && b <= '\r');
    EXPECT_EQ(IsAsciiSpace(c), space) << b;
    EXPECT_EQ(IsBlank(c), b == ' ' || b == '\t') << b;
  }
}

}  // namespace
}  // namespace zelp
