// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/uitext.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

TEST(UiText, Utf8BytesDecodeAsUtf8) {
  EXPECT_EQ(TextToQString("Gr\xC3\xBC\xC3\x9F"
                          "e"),
            QString::fromUtf8("Grüße"));
  EXPECT_EQ(TextToQString("ZELP Dialer"), QStringLiteral("ZELP Dialer"));
}

TEST(UiText, InvalidUtf8FallsBackToWindows1252) {
  // "Müller" as an old file holds it.
  EXPECT_EQ(TextToQString("M\xFCller"), QString::fromUtf8("Müller"));
  // A lone lead byte at the end is invalid too.
  EXPECT_EQ(TextToQString("abc\xC3"), QString::fromUtf8("abcÃ"));
  // The code page's own characters in 0x80-0x9F, as a caller ID name or an old list has them.
  EXPECT_EQ(TextToQString("O\x92"
                          "Brien \x96 \x80\x35 \x93ok\x94"),
            QString::fromUtf8("O’Brien – €5 “ok”"));
  // The five it leaves undefined keep their codes.
  EXPECT_EQ(TextToQString("\x81\x8D\x8F\x90\x9D\xE9").size(), 6);
  EXPECT_EQ(TextToQString("\x81\xE9").at(0).unicode(), 0x81);
}

// Outside text shown to the user: no control character reaches the screen raw.
TEST(UiText, DisplayableTextShowsEveryControlCharacterAsAQuestionMark) {
  EXPECT_EQ(DisplayableText("\x1B[2JEVE\x07"), QStringLiteral("?[2JEVE?"));
  EXPECT_EQ(DisplayableText(std::string_view("a\0b\x7F\tc", 6)), QStringLiteral("a?b??c"));
  EXPECT_EQ(DisplayableText("\xC2\x9B"
                            "1m"),
            QStringLiteral("?1m"));  // a C1 CSI in UTF-8
  EXPECT_EQ(DisplayableText("M\xFCller\x92s"), QString::fromUtf8("Müller’s"));
}

TEST(UiText, NullAndEmptyAreEmpty) {
  EXPECT_TRUE(TextToQString(static_cast<const char*>(nullptr)).isEmpty());
  EXPECT_TRUE(TextToQString("").isEmpty());
}

TEST(UiText, EmbeddedNulInAViewIsKept) {
  std::string_view text("a\0b", 3);
  EXPECT_EQ(TextToQString(text).size(), 3);
}

TEST(UiText, QStringToTextIsUtf8AndRoundTrips) {
  QString text = QString::fromUtf8("Café ☎");
  std::string bytes = QStringToText(text);
  EXPECT_EQ(bytes, "Caf\xC3\xA9 \xE2\x98\x8E");
  EXPECT_EQ(TextToQString(bytes), text);
}

}  // namespace
}  // namespace zelp
