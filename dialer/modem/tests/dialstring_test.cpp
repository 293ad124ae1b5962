// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial-string rules against the number tables they were written for, what the modem is sent
// for numbers from any source (only dial characters of the number, the user's prefix and suffix
// as set), the numbers refused and why, and the settings they use as section "Modem Settings"
// gives them on every read.
#include "dialer/modem/dialstring.h"

#include <gtest/gtest.h>

#include <string>

#include "dialer/modem/dialnumber.h"
#include "dialer/modem/modemsettings.h"
#include "foundation/tests/temp_settings_file.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

// A number as typed and the dial string expected from it, shared by the suites with and without a
// prefix and suffix.
struct ComposeCase {
  const char* number;
  const char* dialString;
};

// Prefix and suffix keep their empty defaults. Tests that need them, or another area code, change
// their own copy.
DialStringSettings ChicagoSettings() {
  DialStringSettings settings;
  settings.areaCode = "312";
  settings.longDistance = "1";
  settings.international = "0";
  return settings;
}

class ComposeWithoutPrefix : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeWithoutPrefix, GivesTheExpectedDialString) {
  EXPECT_EQ(ComposeDialString(ChicagoSettings(), GetParam().number).View(), GetParam().dialString)
      << GetParam().number;
}

// A number in the own area code is a local call: no long-distance prefix is added for the blank
// the area code leaves, and one written before the area code goes with it.
INSTANTIATE_TEST_SUITE_P(
    OwnAreaCode312, ComposeWithoutPrefix,
    ::testing::Values(ComposeCase{"(312) 555-1234", "555-1234"},
                      ComposeCase{"312-555-1234", "555-1234"},
                      ComposeCase{"1-312-555-1234", "555-1234"},
                      ComposeCase{"1 (312) 555-1234", "555-1234"},
                      ComposeCase{"(415) 555-1234", "1(415) 555-1234"},
                      ComposeCase{"555-1234", "555-1234"}, ComposeCase{"555-3121", "555-3121"},
                      ComposeCase{"011 33 1 23 45 67 89", "011 33 1 23 45 67 89"},
                      ComposeCase{"=9,,5551234", "9,,5551234"}, ComposeCase{"=", ""},
                      ComposeCase{"", ""}, ComposeCase{"555-DIAL", "555-DIAL"}));

class ComposeWithPrefixAndSuffix : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeWithPrefixAndSuffix, GivesTheExpectedDialString) {
  DialStringSettings settings = ChicagoSettings();
  settings.prefix = "9,";
  settings.suffix = "#";
  EXPECT_EQ(ComposeDialString(settings, GetParam().number), GetParam().dialString);
}

// A prefix or suffix already present is not doubled. The typed # still counts towards the length:
// "555-1234#" has nine characters and so gets the long-distance 1 after the prefix. Literal and
// empty numbers get neither addition.
INSTANTIATE_TEST_SUITE_P(OwnAreaCode312, ComposeWithPrefixAndSuffix,
                         ::testing::Values(ComposeCase{"555-1234", "9,555-1234#"},
                                           ComposeCase{"9,555-1234", "9,555-1234#"},
                                           ComposeCase{"555-1234#", "9,1555-1234#"},
                                           ComposeCase{"=555-1234", "555-1234"},
                                           ComposeCase{"", ""}));

// The number is not empty when it comes in, so it passes the check that returns "" for an empty
// one. Removing the area code then leaves nothing, and the suffix is still added, without the
// prefix.
TEST(ComposeDialString, NumberThatWasAllAreaCodeGetsOnlyTheSuffix) {
  DialStringSettings settings = ChicagoSettings();
  settings.areaCode = "1234567890";
  settings.prefix = "9,";
  settings.suffix = "#";
  EXPECT_EQ(ComposeDialString(settings, "1234567890"), "#");
}

// Every text begins with the empty string, so a plain prefix comparison would take each number for
// an international one. An empty setting must count as no match, and the 1 is added even before
// 011.
TEST(ComposeDialString, EmptyInternationalPrefixNeverHoldsBackTheLongDistancePrefix) {
  DialStringSettings settings = ChicagoSettings();
  settings.international = "";
  EXPECT_EQ(ComposeDialString(settings, "011 33 1 23 45 67 89"), "1011 33 1 23 45 67 89");
}

// The number of a voice call, from any source, under the Chicago settings with the dialing
// prefix "9," and the suffix ";" that keeps the modem in command mode: the field shows the
// number as written, the modem gets its dial characters, and the prefix and suffix as set.
struct DialCase {
  const char* number;
  const char* shown;
  const char* modem;
};

DialStringSettings VoiceCallSettings() {
  DialStringSettings settings = ChicagoSettings();
  settings.international = "011";
  settings.ownCountryCode = "1";
  settings.prefix = "9,";
  settings.suffix = ";";
  return settings;
}

class ComposeDialTest : public ::testing::Test {
 protected:
  ComposeDialTest() { RegisterModemStrings(); }
};

TEST_F(ComposeDialTest, TheModemGetsTheDialCharactersOfTheNumberBetweenPrefixAndSuffix) {
  const DialCase cases[] = {
      {"555-1234", "9,555-1234;", "9,5551234;"},
      {"  555-1234\t", "9,555-1234;", "9,5551234;"},
      {"(312) 555-0199", "9,555-0199;", "9,5550199;"},
      {"1-800-FLOWERS", "9,1-800-FLOWERS;", "9,18003569377;"},
      {"555-dial", "9,555-dial;", "9,5553425;"},
      {"555/1234", "9,555/1234;", "9,5551234;"},
      {"*31#555", "9,*31#555;", "9,*31#555;"},
      {"=9,,5551234", "9,,5551234", "9,,5551234"},
      // The user's own prefix and suffix, where a number holds them (a composed dial string, as
      // the call log keeps it), stay as set.
      {"9,5551234;", "9,5551234;", "9,5551234;"},
      {"5551234;", "9,5551234;", "9,5551234;"},
      {"=1-800-FLOWERS", "1-800-FLOWERS", "18003569377"},
      // Extensions: after a pause, never as letters, and not counted as long distance.
      {"555-1234 ext. 12", "9,555-1234,12;", "9,5551234,12;"},
      {"555-1234 EXT 12", "9,555-1234,12;", "9,5551234,12;"},
      {"555-1234x12", "9,555-1234,12;", "9,5551234,12;"},
      {"555-1234 # 12", "9,555-1234,12;", "9,5551234,12;"},
      {"1-800-GO-FEDEX", "9,1-800-GO-FEDEX;", "9,18004633339;"},
      // "+" and a country code: the same rule as a global link.
      {"+44 (20) 7946-0000 ext. 12", "9,011442079460000,12;", "9,011442079460000,12;"},
      {"+1 (415) 555-1234", "9,14155551234;", "9,14155551234;"},
      {"+1 312 555 0199", "9,5550199;", "9,5550199;"},
      {"+1-800-FLOWERS", "9,18003569377;", "9,18003569377;"},
      // Links: composed here too, pause marks as the modem's wait and pause.
      {"tel:555-1234;ext=42", "9,5551234,42;", "9,5551234,42;"},
      {"TEL:555-1234W22P33", "9,5551234W22,33;", "9,5551234W22,33;"},
      {"tel:+1-312-555-1234", "9,5551234;", "9,5551234;"},
      {"callto://+33-1-23-45-67-89", "9,01133123456789;", "9,01133123456789;"},
  };
  for (const DialCase& c : cases) {
    const DialComposition composed = ComposeDial(VoiceCallSettings(), MString(c.number));
    EXPECT_FALSE(composed.refused) << c.number << ": " << composed.problem;
    EXPECT_EQ(composed.shown.View(), c.shown) << c.number;
    EXPECT_EQ(composed.modem.View(), c.modem) << c.number;
  }
}

TEST_F(ComposeDialTest, AnExtensionOrAPauseMarkNeverMakesALocalNumberLongDistance) {
  const DialCase cases[] = {
      {"tel:555-1234;ext=42", "5551234,42", "5551234,42"},
      {"tel:555-1234w22p33", "5551234W22,33", "5551234W22,33"},
      {"555-1234 ext. 42", "555-1234,42", "5551234,42"},
      {"(415) 555-1234 x7", "1(415) 555-1234,7", "14155551234,7"},
  };
  for (const DialCase& c : cases) {
    const DialComposition composed = ComposeDial(ChicagoSettings(), MString(c.number));
    EXPECT_EQ(composed.shown.View(), c.shown) << c.number;
    EXPECT_EQ(composed.modem.View(), c.modem) << c.number;
  }
}

TEST_F(ComposeDialTest, PrefixAndSuffixStayAsSetWithTheirLettersDialledAsDigits) {
  DialStringSettings settings = VoiceCallSettings();
  settings.prefix = "9W, ";
  settings.suffix = "#;";
  const DialComposition composed = ComposeDial(settings, MString("555-1234"));
  EXPECT_EQ(composed.shown, "9W, 555-1234#;");
  EXPECT_EQ(composed.modem, "99, 5551234#;");
}

struct RefusedCase {
  const char* number;
  const char* reason;  // a part of the reason given
};

TEST_F(ComposeDialTest, ANumberWithAnythingButDialCharactersIsRefusedWithTheReason) {
  const RefusedCase cases[] = {
      {"555;Z", "\";\""},
      {"5551234!@&F%Q\\", "\"&\""},
      {"555-1234;Z", "\";\""},
      {"Call 555-1234;Q1 now", "\";\""},
      {"555-1234;ATZ", "\";\""},
      {"555-1234;Z;", "\";\""},
      {";555-1234", "\";\""},
      {"555 1234\r\nATZ", "control characters"},
      {"555\x1B", "control characters"},
      {"555-QUIZ", "The letter Q has no key"},
      {"555-ZELP", "The letter Z has no key"},
      {"555\\1234", "\"\\\""},
      {"555%1234", "\"%\""},
      {"555-1234 & 1", "\"&\""},
      {"555-\xC3\xA9", "does not have"},
      {"5+55", "\"+\" may only start"},
      {"+0 555 1234", "never starts with 0"},
      {"+1 555*1234", "not \"*\""},
      {"+1 555-1234,,9", "It holds \",\""},
      {"---", "no telephone number"},
      {"=555;ATZ", "\";\""},
      {"tel:555-1234%0D%0AATZ", "control characters"},
      {"tel:555;ext=1%3BZ", "extension is not a number"},
      {"tel:555-QUIZ", "The letter Q"},
  };
  for (const RefusedCase& c : cases) {
    const DialComposition composed = ComposeDial(VoiceCallSettings(), MString(c.number));
    EXPECT_TRUE(composed.refused) << c.number;
    EXPECT_NE(composed.problem.find(c.reason), std::string::npos)
        << c.number << " gave \"" << composed.modem.View() << "\", " << composed.problem;
    EXPECT_EQ(composed.shown, "") << c.number;
    EXPECT_EQ(composed.modem, "") << c.number;
    EXPECT_FALSE(composed.tooLong) << c.number;
  }
}

TEST_F(ComposeDialTest, WithLettersLeftAsLettersOnlyTonesAndTheWaitMayStand) {
  DialStringSettings settings = VoiceCallSettings();
  settings.enableDialAlpha = false;
  const DialComposition tones = ComposeDial(settings, MString("555-ABCD"));
  EXPECT_EQ(tones.modem, "9,555ABCD;");
  EXPECT_EQ(ComposeDial(settings, MString("555W1234")).modem, "9,555W1234;");
  const DialComposition word = ComposeDial(settings, MString("1-800-FLOWERS"));
  EXPECT_NE(word.problem.find("The letter F"), std::string::npos) << word.problem;
  EXPECT_NE(word.problem.find("Dial Alphabetic Phone #'s"), std::string::npos) << word.problem;
}

TEST_F(ComposeDialTest, ADialStringBeyondWhatTheModemTakesIsRefusedAsTooLong) {
  DialStringSettings settings;
  const std::string longest(kLongestModemDialString, '5');
  EXPECT_EQ(ComposeDial(settings, MString(longest)).modem, longest);
  for (const std::string& number : {longest + "5", std::string(30000, '5'), "=" + longest + "5",
                                    std::string(250, '5') + " ext 123456"}) {
    const DialComposition composed = ComposeDial(settings, MString(number));
    EXPECT_TRUE(composed.tooLong) << number.size();
    EXPECT_NE(composed.problem.find("at most 256 characters"), std::string::npos)
        << composed.problem;
    EXPECT_EQ(composed.modem, "");
  }
  // Separators are not sent, so they do not count against the modem, only against the field.
  EXPECT_EQ(ComposeDial(settings, MString(std::string(500, '-') + "5")).modem, "5");
  EXPECT_TRUE(ComposeDial(settings, MString(std::string(1100, '-') + "5")).tooLong);
}

TEST_F(ComposeDialTest, AnotherCountryWithoutAnInternationalPrefixIsRefused) {
  DialStringSettings settings = VoiceCallSettings();
  settings.international = "";
  EXPECT_NE(ComposeDial(settings, MString("+33 1 23 45 67 89")).problem.find("international"),
            std::string::npos);
  EXPECT_EQ(ComposeDial(settings, MString("+1 415 555 1234")).modem, "9,14155551234;");
  settings.ownCountryCode = "";
  EXPECT_TRUE(ComposeDial(settings, MString("+1 415 555 1234")).refused);
}

struct StripCase {
  const char* number;
  const char* areaCode;
  const char* stripped;
};

class StripOwnAreaCodeCases : public ::testing::TestWithParam<StripCase> {};

// The area code must start before the last nine characters. In "1-312-555-1234" it starts at 2,
// and the last nine of the 14 start at 5, so it goes together with its hyphen. In "555-3121" the
// same digits belong to the local number and stay. Parentheses around the code go too, but a space
// after it remains.
TEST_P(StripOwnAreaCodeCases, RemovesTheAreaCodeOnlyBeforeTheLastNineCharacters) {
  EXPECT_EQ(StripOwnAreaCode(GetParam().number, GetParam().areaCode), GetParam().stripped);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, StripOwnAreaCodeCases,
    ::testing::Values(StripCase{"(312) 555-1234", "312", " 555-1234"},
                      StripCase{"312-555-1234", "312", "555-1234"},
                      StripCase{"1-312-555-1234", "312", "1-555-1234"},
                      StripCase{"555-3121", "312", "555-3121"},
                      // Position 0 of a 9-character number is not before its last 9.
                      StripCase{"312555123", "312", "312555123"},
                      StripCase{"3125551234", "312", "5551234"},
                      // Only the first occurrence goes.
                      StripCase{"312 312-1234", "312", " 312-1234"},
                      StripCase{"(415) 555-1234", "312", "(415) 555-1234"},
                      StripCase{"(312) 555-1234", "", "(312) 555-1234"}, StripCase{"", "312", ""}));

// The digits text lines up with the alphabet by index. Q and Z stand for themselves in it, which
// marks them as letters without a key.
TEST(KeypadDigitOf, EveryLetterOfEitherCaseHasItsKeyAndQAndZHaveNone) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string digits = "2223334445556667Q77888999Z";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char upper = letters[i];
    const char lower = static_cast<char>(upper - 'A' + 'a');
    // An entry that is a letter means no conversion, so the lowercase letter must come back in
    // lowercase, not as the capital in the table.
    const char lowerExpected = digits[i] >= 'A' ? lower : digits[i];
    EXPECT_EQ(KeypadDigitOf(upper), digits[i]) << upper;
    EXPECT_EQ(KeypadDigitOf(lower), lowerExpected) << lower;
  }
}

// The W of a prefix is converted like the letters of the number. The byte \xC4 lies outside ASCII
// and must pass unchanged.
TEST(ConvertLettersToDigits, OnlyLettersChange) {
  MString dialString = "9W,555-DIAL(qz) #*\xC4";
  ConvertLettersToDigits(dialString);
  EXPECT_EQ(dialString, "99,555-3425(qz) #*\xC4");
}

// The dialing part of the settings as a dial reads it from the file.
class DialStringSettingsFile : public ::testing::Test {
 protected:
  DialStringSettings Read() { return ReadModemSettings(file_.path()).dialing; }
  MString Compose(const char* number) { return ComposeDialString(Read(), MString(number)); }
  void LettersToDigits(MString& dialString) {
    if (Read().enableDialAlpha) ConvertLettersToDigits(dialString);
  }

  testing::TempSettingsFile file_;
};

TEST_F(DialStringSettingsFile, MissingFileGivesTheDefaults) {
  const DialStringSettings settings = Read();
  EXPECT_EQ(settings.prefix, "");
  EXPECT_EQ(settings.longDistance, "");
  EXPECT_EQ(settings.international, "0");
  EXPECT_EQ(settings.areaCode, "");
  EXPECT_EQ(settings.suffix, "");
  EXPECT_TRUE(settings.enableDialAlpha);
  EXPECT_EQ(Compose("(312) 555-1234"), "(312) 555-1234");
}

TEST_F(DialStringSettingsFile, EveryComposeReadsTheSettingsAgain) {
  file_.Write("[Modem Settings]\r\nAreaCode=312\r\nLongDistance=1\r\nPrefix=9W\r\nSuffix=#\r\n"
              "International=00\r\n");
  EXPECT_EQ(Compose("(312) 555-1234"), "9W555-1234#");
  EXPECT_EQ(Compose("011 33 1 23 45 67 89"), "9W1011 33 1 23 45 67 89#");

  file_.Write("[Modem Settings]\r\nAreaCode=415\r\nLongDistance=1\r\n");
  EXPECT_EQ(Compose("(312) 555-1234"), "1(312) 555-1234");
  // "International" is missing now and takes "0".
  EXPECT_EQ(Compose("011 33 1 23 45 67 89"), "011 33 1 23 45 67 89");
}

TEST_F(DialStringSettingsFile, OtherSectionsAreNotRead) {
  file_.Write("[Dial]\r\nPrefix=9\r\n[modem settings]\r\nSuffix=#\r\n");
  EXPECT_EQ(Compose("555-1234"), "555-1234#");
}

TEST_F(DialStringSettingsFile, LettersBecomeDigitsOnlyWhileEnableDialAlphaIsOn) {
  MString dialString = "9W,555-DIAL";
  LettersToDigits(dialString);
  EXPECT_EQ(dialString, "99,555-3425");

  file_.Write("[Modem Settings]\r\nEnableDialAlpha=No\r\n");
  dialString = "555-DIAL";
  LettersToDigits(dialString);
  EXPECT_EQ(dialString, "555-DIAL");
  EXPECT_FALSE(Read().enableDialAlpha);

  file_.Write("[Modem Settings]\r\nEnableDialAlpha=on\r\n");
  LettersToDigits(dialString);
  EXPECT_EQ(dialString, "555-3425");
}

// A refused number goes into a message box and onto standard error: no control character of
// any kind reaches either raw, and a number in Windows-1252 does not turn the whole message
// into text that is read in that code page.
TEST(ShownNumber, ShowsOutsideTextAsUtf8WithoutControlsAndCutsItShort) {
  const struct {
    std::string_view given;
    std::string shown;
  } cases[] = {
      {"555\x1B[2J\x07", "555?[2J?"},
      {std::string_view("5\0"
                        "5\x7F",
                        4),
       "5?5?"},
      {"555\xC2\x9B"
       "2J",
       "555?2J"},                                                // a C1 CSI in UTF-8
      {"M\xFCller\x92s 555", "M\xC3\xBCller\xE2\x80\x99s 555"},  // Windows-1252
      {"\x81"
       "555",
       "?555"},  // a byte Windows-1252 leaves undefined: a C1 code
      {"Caf\xC3\xA9 555", "Caf\xC3\xA9 555"},
  };
  for (const auto& c : cases) EXPECT_EQ(ShownNumber(c.given), c.shown) << c.given;
  const std::string cut = ShownNumber(std::string(199, '5') + "\xC3\xA9");
  EXPECT_EQ(cut, std::string(199, '5') + "...");  // never half a character
}

}  // namespace
}  // namespace zelp
