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

TEST(UiText, InvalidUtf8FallsBackToLatin1) {
  // "Müller" as an old Latin-1 file holds it.
  EXPECT_EQ(TextToQString("M\xFCller"), QString::fromUtf8("Müller"));
  // A lone lead byte at the end is invalid too.
  EXPECT_EQ(TextToQString("abc\xC3"), QString::fromUtf8("abcÃ"));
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
