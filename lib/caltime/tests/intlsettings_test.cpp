// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/intlsettings.h"

#include <gtest/gtest.h>

#include <ostream>

#include "caltime/timestrings.h"
#include "freshroot.h"

namespace zelp {
namespace {

// Checks how the intl section of WIN.INI becomes format patterns. Date pictures go through
// ConvertDatePicture, which is tested on its own with a given room, while time patterns are put
// together from clock, leading zero and separator. The profile tests store keys first and then
// call ReadIntlSettingsFromProfile, which returns the settings; the last one uses
// ReadIntlSettings, which puts them where CurrentIntlSettings finds them.
class IntlSettingsTest : public FreshRootTest {};

struct PictureCase {
  const char* picture;
  // The most characters the pattern may have, without a terminator: the 11 of %ld.%lm.%ly fit in
  // 11.
  std::size_t room;
  const char* pattern;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
  *os << "\"" << c.picture << "\" in " << c.room;
}

class ConvertDatePictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ConvertDatePictureTest, TurnsPictureIntoDirectives) {
  EXPECT_EQ(ConvertDatePicture(GetParam().picture, GetParam().room), GetParam().pattern)
      << GetParam().picture;
}

// The length of a run picks the directive: d, dd, ddd and dddd give %d, %ld, %W and %lW, and a
// longer run such as MMMMM acts like the longest form. A directive goes in whole or the result is
// empty: dd.MM.yyyy with room 10 has used 8 when it needs 3 more. With room 8 the pattern is full
// before yyyy, so conversion stops and keeps what it has. Plain text is cut to the room.
INSTANTIATE_TEST_SUITE_P(
    Pictures, ConvertDatePictureTest,
    ::testing::Values(
        PictureCase{"M/d/yy", 15, "%m/%d/%y"},
        PictureCase{"dddd, MMMM d, yyyy", 31, "%lW, %lM %d, %ly"},
        PictureCase{"dd'.'MM'.'yyyy", 15, "%ld.%lm.%ly"}, PictureCase{"MMM", 15, "%M"},
        PictureCase{"MMMMM", 15, "%lM"}, PictureCase{"ddd", 15, "%W"}, PictureCase{"y", 15, "%y"},
        PictureCase{"yy", 15, "%y"}, PictureCase{"yyy", 15, "%y"}, PictureCase{"yyyyy", 15, "%ly"},
        PictureCase{"w ww www wwww", 31, "%W %lW %W %lW"}, PictureCase{"W", 15, "%W"},
        PictureCase{"n nn", 15, "%j %lj"}, PictureCase{"G", 15, "%J"}, PictureCase{"GG", 15, ""},
        PictureCase{"GGG GGGG", 15, "%J %lJ"}, PictureCase{"'d' d", 15, "d %d"},
        PictureCase{"'dd/MM", 15, "dd/MM"},            // a quote that never closes
        PictureCase{"Day d", 15, "Da%y %d"},           // an unquoted y is read
        PictureCase{"x''y", 15, "x%y"},                // two quotes: nothing quoted
        PictureCase{"dddd, dd MMMM yyyy", 15, ""},     // would need 16: empty
        PictureCase{"dd.MM.yyyy", 11, "%ld.%lm.%ly"},  // exact fit
        PictureCase{"dd.MM.yyyy", 10, ""},             // a directive does not fit
        PictureCase{"dd.MM.yyyy", 8, "%ld.%lm."},      // room used up: stops
        PictureCase{"'abcdefghijklmnopq'", 15, "abcdefghijklmno"}, PictureCase{"", 15, ""},
        PictureCase{"M/d/yy", 0, ""}));

TEST_F(IntlSettingsTest, DefaultsGiveTheClassicPatterns) {
  IntlSettings s = ReadIntlSettingsFromProfile();
  EXPECT_EQ(s.clock24, 0);
  EXPECT_EQ(s.morning, "AM");
  EXPECT_EQ(s.afternoon, "PM");
  EXPECT_EQ(s.shortTime, "%h:%ln");
  EXPECT_EQ(s.longTime, "%h:%ln:%ls");
  EXPECT_EQ(s.shortDate, "%m/%d/%y");
  EXPECT_EQ(s.longDate, "%lW, %lM %d, %ly");
}

struct TimePictureCase {
  // A null pointer leaves the key unwritten, so its default applies.
  const char* iTime;
  const char* iTLZero;
  const char* sTime;
  const char* shortPattern;
  const char* longPattern;
};

void PrintTo(const TimePictureCase& c, std::ostream* os) { *os << c.shortPattern; }

class TimePictureTest : public IntlSettingsTest,
                        public ::testing::WithParamInterface<TimePictureCase> {};

TEST_P(TimePictureTest, BuildsFromClockZeroAndSeparator) {
  const TimePictureCase& c = GetParam();
  if (c.iTime) SetIntl("iTime", c.iTime);
  if (c.iTLZero) SetIntl("iTLZero", c.iTLZero);
  if (c.sTime) SetIntl("sTime", c.sTime);
  IntlSettings s = ReadIntlSettingsFromProfile();
  EXPECT_EQ(s.shortTime, c.shortPattern);
  EXPECT_EQ(s.longTime, c.longPattern);
}

// The first character of sTime is the separator, and an empty sTime ends both patterns after the
// hour. The text x for iTime counts as 0, while 2 for iTLZero counts as set.
INSTANTIATE_TEST_SUITE_P(
    Settings, TimePictureTest,
    ::testing::Values(TimePictureCase{nullptr, nullptr, nullptr, "%h:%ln", "%h:%ln:%ls"},
                      TimePictureCase{"1", "1", nullptr, "%lH:%ln", "%lH:%ln:%ls"},
                      TimePictureCase{"1", "0", nullptr, "%H:%ln", "%H:%ln:%ls"},
                      TimePictureCase{nullptr, nullptr, ".", "%h.%ln", "%h.%ln.%ls"},
                      TimePictureCase{nullptr, nullptr, "", "%h", "%h"},
                      TimePictureCase{nullptr, nullptr, "::long", "%h:%ln", "%h:%ln:%ls"},
                      TimePictureCase{"x", "2", nullptr, "%lh:%ln", "%lh:%ln:%ls"}));

// A 24-hour clock has no designators of its own, but keeps those the settings name.
TEST_F(IntlSettingsTest, TwentyFourHourClockKeepsOnlyStoredDesignators) {
  SetIntl("iTime", "1");
  IntlSettings s = ReadIntlSettingsFromProfile();
  EXPECT_EQ(s.clock24, 1);
  EXPECT_EQ(s.morning, "");
  EXPECT_EQ(s.afternoon, "");
  SetIntl("s1159", "vorm.");
  SetIntl("s2359", "h");
  // The struct is a snapshot; new keys show after another read.
  s = ReadIntlSettingsFromProfile();
  EXPECT_EQ(s.morning, "vorm.");
  EXPECT_EQ(s.afternoon, "h");
}

TEST_F(IntlSettingsTest, AbsurdValuesStayWithinTheirWidths) {
  std::string long45(45, 'M');
  WriteWinIni("[intl]\r\n"
              "s1159=" +
              std::string(45, 'a') +
              "\r\n"
              "s2359=\r\n"
              "sShortDate=" +
              long45 +
              "\r\n"
              "sLongDate='" +
              std::string(60, 'x') +
              "\r\n"
              "sTime=\r\n");
  IntlSettings s = ReadIntlSettingsFromProfile();
  // The 45 letters are cut to the 14 that a designator holds.
  EXPECT_EQ(s.morning, std::string(14, 'a'));
  // A key stored empty overrides the default PM.
  EXPECT_EQ(s.afternoon, "");
  EXPECT_EQ(s.shortDate, "%lM");                // one run of 45 letters
  EXPECT_EQ(s.longDate, std::string(31, 'x'));  // quote never closes: text cut to the room
  EXPECT_EQ(s.shortTime, "%h");
}

TEST_F(IntlSettingsTest, EmptyPicturesGiveEmptyPatterns) {
  SetIntl("sShortDate", "");
  SetIntl("sLongDate", "");
  // An empty picture is a stored value, so the default picture does not step in.
  IntlSettings s = ReadIntlSettingsFromProfile();
  EXPECT_EQ(s.shortDate, "");
  EXPECT_EQ(s.longDate, "");
}

TEST_F(IntlSettingsTest, ReadIntlSettingsStoresWhatTheLibraryFormatsWith) {
  SetIntl("sShortDate", "dd'.'MM'.'yyyy");
  ReadIntlSettings();
  EXPECT_EQ(CurrentIntlSettings().shortDate, "%ld.%lm.%ly");
}

}  // namespace
}  // namespace zelp
