// The dial-string rules against the number tables they were written for, and the settings they
// use as section "Modem Settings" gives them on every read.
#include "dialer/modem/dialstring.h"

#include <gtest/gtest.h>

#include <string>

#include "dialer/modem/modemsettings.h"
#include "foundation/tests/temp_settings_file.h"

namespace zelp {
namespace {

struct ComposeCase {
  const char* number;
  const char* dialString;
};

DialStringSettings ChicagoSettings() {
  DialStringSettings settings;
  settings.areaCode = "312";
  settings.longDistance = "1";
  settings.international = "0";
  return settings;
}

class ComposeWithoutPrefix : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeWithoutPrefix, GivesTheExpectedDialString) {
  EXPECT_EQ(ComposeDialString(ChicagoSettings(), GetParam().number), GetParam().dialString);
}

INSTANTIATE_TEST_SUITE_P(
    OwnAreaCode312, ComposeWithoutPrefix,
    ::testing::Values(ComposeCase{"(312) 555-1234", "1 555-1234"},
                      ComposeCase{"312-555-1234", "555-1234"},
                      ComposeCase{"1-312-555-1234", "1-555-1234"},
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

INSTANTIATE_TEST_SUITE_P(OwnAreaCode312, ComposeWithPrefixAndSuffix,
                         ::testing::Values(ComposeCase{"555-1234", "9,555-1234#"},
                                           ComposeCase{"9,555-1234", "9,555-1234#"},
                                           ComposeCase{"555-1234#", "9,1555-1234#"},
                                           ComposeCase{"=555-1234", "555-1234"},
                                           ComposeCase{"", ""}));

TEST(ComposeDialString, NumberThatWasAllAreaCodeGetsOnlyTheSuffix) {
  DialStringSettings settings = ChicagoSettings();
  settings.areaCode = "1234567890";
  settings.prefix = "9,";
  settings.suffix = "#";
  EXPECT_EQ(ComposeDialString(settings, "1234567890"), "#");
}

TEST(ComposeDialString, EmptyInternationalPrefixNeverHoldsBackTheLongDistancePrefix) {
  DialStringSettings settings = ChicagoSettings();
  settings.international = "";
  EXPECT_EQ(ComposeDialString(settings, "011 33 1 23 45 67 89"), "1011 33 1 23 45 67 89");
}

struct StripCase {
  const char* number;
  const char* areaCode;
  const char* stripped;
};

class StripOwnAreaCodeCases : public ::testing::TestWithParam<StripCase> {};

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

TEST(KeypadDigitOf, EveryLetterOfEitherCaseHasItsKeyAndQAndZHaveNone) {
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  const std::string digits = "2223334445556667Q77888999Z";
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const char upper = letters[i];
    const char lower = static_cast<char>(upper - 'A' + 'a');
    const char lowerExpected = digits[i] >= 'A' ? lower : digits[i];
    EXPECT_EQ(KeypadDigitOf(upper), digits[i]) << upper;
    EXPECT_EQ(KeypadDigitOf(lower), lowerExpected) << lower;
  }
}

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
  EXPECT_EQ(Compose("(312) 555-1234"), "9W1 555-1234#");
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

}  // namespace
}  // namespace zelp
