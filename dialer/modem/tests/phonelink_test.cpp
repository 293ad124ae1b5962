// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Telephone links as browsers, mail programs and address books hand them over: what the modem is
// sent for each form under the user's settings, and every kind of text that must never reach it.
#include "dialer/modem/phonelink.h"

#include <gtest/gtest.h>

#include <string>

#include "dialer/modem/dialstring.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

class PhoneLinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterModemStrings(); }
};

// Chicago: own country code 1, area code 312, long-distance prefix 1, international prefix 011.
DialStringSettings Chicago() {
  DialStringSettings settings;
  settings.ownCountryCode = "1";
  settings.longDistance = "1";
  settings.international = "011";
  settings.areaCode = "312";
  return settings;
}

// What the modem is sent for the link.
std::string DialTextOf(std::string_view uri, const DialStringSettings& settings = Chicago()) {
  DialComposition composed = ComposeDial(settings, MString(uri));
  return composed.problem.empty() ? std::string(composed.modem.View())
                                  : "refused: " + composed.problem;
}

struct LinkCase {
  const char* uri;
  const char* dialText;
};

TEST_F(PhoneLinkTest, EachFormDialsWhatTheTableSays) {
  const LinkCase cases[] = {
      {"tel:555-1234", "5551234"},
      {"tel:555.12.34", "5551234"},
      {"TEL:(555) 123-4567", "15551234567"},
      {"tel:555%201234", "5551234"},
      {"tel:%35%35%35-1234", "5551234"},
      {"tel:*67-555", "*67555"},
      {"tel:%2367", "#67"},
      {"tel:1-800-FLOWERS", "18003569377"},
      {"tel:1-800-GOFEDEX", "18004633339"},
      // "p" and "w" right after a digit are the pause and the wait for a dial tone.
      {"tel:555-1234w22p33", "5551234W22,33"},
      {"tel:555W1234", "555W1234"},
      {"tel:555-1234pp9", "5551234,,9"},
      {"tel:555-1234;ext=42", "5551234,42"},
      {"tel:555-1234p9;ext=42", "5551234,9,42"},
      {"tel:555-1234;EXT=4-2;isub=99", "5551234,42"},
      {"tel:555-1234;phone-context=example.com", "5551234"},
      {"tel:555-1234;phone-context=+1312;ext=7", "5551234,7"},
      {"callto:555-1234", "5551234"},
      {"callto://+1-555-123-4567", "15551234567"},
      // Own country, another area: the long-distance form.
      {"tel:+1-555-123-4567", "15551234567"},
      {"tel:+1-415-555-1234;ext=12", "14155551234,12"},
      // Own country and own area code: a local call.
      {"tel:+1-312-555-1234", "5551234"},
      // Another country: the international prefix; "312" inside stays.
      {"tel:+33-1-23-45-67-89", "01133123456789"},
      {"tel:+44%2020%207946%200000", "011442079460000"},
  };
  for (const LinkCase& c : cases) EXPECT_EQ(DialTextOf(c.uri), c.dialText) << c.uri;
}

// The table of docs/phone-links.md.
TEST_F(PhoneLinkTest, GlobalNumbersKeepEveryDigitThroughTheDialStringRules) {
  DialStringSettings settings = Chicago();
  settings.prefix = "9,";
  settings.suffix = "#";
  const LinkCase cases[] = {
      {"tel:555-1234", "9,5551234#"},
      {"tel:+1-312-555-1234", "9,5551234#"},
      {"tel:+1-415-555-1234", "9,14155551234#"},
      {"tel:+1-415-312-1234", "9,14153121234#"},
      {"tel:+33-1-23-45-67-89", "9,01133123456789#"},
      {"tel:+44-20-7946-0000;ext=12", "9,011442079460000,12#"},
  };
  for (const LinkCase& c : cases) EXPECT_EQ(DialTextOf(c.uri, settings), c.dialText) << c.uri;
}

TEST_F(PhoneLinkTest, WithoutOwnCountryCodeEveryGlobalNumberIsInternational) {
  DialStringSettings settings = Chicago();
  settings.ownCountryCode.clear();
  EXPECT_EQ(DialTextOf("tel:+1-555-123-4567", settings), "01115551234567");
  settings.ownCountryCode = "49";
  settings.longDistance = "0";
  settings.international = "00";
  settings.areaCode = "";
  // Short national numbers get the long-distance prefix too.
  EXPECT_EQ(DialTextOf("tel:+49-89-12345", settings), "08912345");
  EXPECT_EQ(DialTextOf("tel:+1-555-123-4567", settings), "0015551234567");
}

TEST_F(PhoneLinkTest, AnInternationalNumberWithoutInternationalPrefixIsRefused) {
  DialStringSettings settings = Chicago();
  settings.international = "";
  EXPECT_EQ(DialTextOf("tel:+33-1-23-45-67-89", settings).rfind("refused: ", 0), 0u);
  EXPECT_EQ(DialTextOf("tel:+1-555-123-4567", settings), "15551234567");
}

TEST_F(PhoneLinkTest, NothingButANumberIsAccepted) {
  const char* hostile[] = {
      "tel:",
      "tel:;ext=12",
      "tel:---",
      "tel:555-1234%0D%0AATZ",
      "tel:555%00",
      "tel:555%1B",
      "tel:555;ext=1%0AATH",
      "tel:555;foo=%0D",
      "tel:555-QUIZ",
      "tel:555,1234",
      "tel:555@1234",
      "tel:555!",
      "tel:5+55",
      "tel:+",
      "tel:+0-555",
      "tel:+1-555*",
      "tel:555%",
      "tel:555%4",
      "tel:555%zz",
      "tel:555-%C3%A9",
      "tel:555-\xC3\xA9",
      "tel:555\t1234",
      "sip:alice@example.com",
      "http://example.com/",
      "telephone:555",
      "555-1234",
      "",
  };
  for (const char* uri : hostile) {
    PhoneLinkParse parsed = ParsePhoneLink(uri);
    EXPECT_FALSE(parsed.link) << uri << " gave " << parsed.link->digits;
    EXPECT_FALSE(parsed.problem.empty()) << uri;
  }
}

TEST_F(PhoneLinkTest, ANumberBeyondTheDialFieldIsRefused) {
  const std::string longest(255, '5');
  EXPECT_EQ(DialTextOf("tel:" + longest, {}), longest);
  EXPECT_EQ(DialTextOf("tel:" + longest + "5", {}).rfind("refused: ", 0), 0u);
  EXPECT_EQ(DialTextOf("tel:" + std::string(250, '5') + "p12345", {}).rfind("refused: ", 0), 0u);
  // Separators do not count, the international prefix and the extension do: the modem takes 256.
  EXPECT_EQ(DialTextOf("tel:" + std::string(300, '-') + "5", {}), "5");
  EXPECT_EQ(DialTextOf("tel:+33" + std::string(251, '5')), "01133" + std::string(251, '5'));
  EXPECT_EQ(DialTextOf("tel:+33" + std::string(252, '5')).rfind("refused: ", 0), 0u);
  EXPECT_EQ(DialTextOf("tel:" + std::string(250, '5') + ";ext=12345").rfind("refused: ", 0), 0u);
}

TEST_F(PhoneLinkTest, UrisAreToldFromNumbers) {
  EXPECT_TRUE(LooksLikeUri("tel:555"));
  EXPECT_TRUE(LooksLikeUri("x-foo+bar.baz:1"));
  EXPECT_FALSE(LooksLikeUri("555-1234"));
  EXPECT_FALSE(LooksLikeUri("+1:555"));
  EXPECT_FALSE(LooksLikeUri(":555"));
  EXPECT_FALSE(LooksLikeUri("--dial"));
}

}  // namespace
}  // namespace zelp
