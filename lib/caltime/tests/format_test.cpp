// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/format.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>

#include "caltime/timestrings.h"
#include "freshroot.h"

namespace zelp {
namespace {

// Checks how Format turns % directives, an AbsTime and the stored settings into text, and how it
// fails. Run is the common path: it calls Format on a guarded buffer, checks the bytes past size
// and the returned length, and hands back the text, while failures land in errors_ through the
// fixture's hook. Parameter tables cover the default settings, invalid directives and tight
// buffers. The later tests change keys of the intl section with SetIntl before they call Run,
// because the settings must be stored by the time Format reads them.
class FormatTest : public FreshRootTest {
 protected:
  // Formats into a guarded buffer and checks that nothing lands past size.
  std::string Run(const char* pattern, uint16_t size = 256, const AbsTime* at = nullptr,
                  int* result = nullptr) {
    // size may be at most 300. With the default of 256 the last 44 bytes stay as guards, and the
    // fill character gives a stray write away.
    std::array<char, 300> buffer;
    buffer.fill('#');
    AbsTime now;
    int n = Format(at ? *at : now, buffer.data(), size, pattern);
    for (std::size_t i = size; i < buffer.size(); ++i) {
      EXPECT_EQ(buffer[i], '#') << "wrote past the buffer at " << i;
    }
    if (result) *result = n;
    // With size 0 no terminator is written, so reading the array as a C string would run past its
    // end. The first guard byte is returned instead.
    if (size == 0) return "<untouched:" + std::string(1, buffer[0]) + ">";
    std::string text(buffer.data());
    EXPECT_EQ(static_cast<int>(text.size()), n) << pattern;
    return text;
  }
};

struct PatternCase {
  const char* pattern;
  const char* text;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << "\"" << c.pattern << "\""; }

// FreshRootTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class DefaultSettingsTest : public FormatTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(DefaultSettingsTest, FormatsMonday3January1994At150709) {
  EXPECT_EQ(Run(GetParam().pattern), GetParam().text) << GetParam().pattern;
  EXPECT_TRUE(errors_.empty());
  // A successful call must leave the strings unlocked; InvalidDirectiveTest asks the same after a
  // failed one.
  EXPECT_FALSE(TimeStringsLocked());
}

INSTANTIATE_TEST_SUITE_P(
    Examples, DefaultSettingsTest,
    ::testing::Values(PatternCase{"%lD", "Monday, January 3, 1994"}, PatternCase{"%D", "1/3/94"},
                      PatternCase{"%T %p", "3:07 PM"}, PatternCase{"%lT", "3:07:09"},
                      PatternCase{"%lH:%ln:%ls", "15:07:09"}, PatternCase{"%od %M", "3rd Jan"}));

// The l modifier selects the long form: a full name, or a number padded to two digits (%d gives 3,
// %ld gives 03). On %p it adds a leading space, and a repeated l counts once. %j is the year less
// 1988, so 1994 gives 6. %y has two digits even without l.
INSTANTIATE_TEST_SUITE_P(
    Directives, DefaultSettingsTest,
    ::testing::Values(
        PatternCase{"%%", "%"}, PatternCase{"%l%", "%"}, PatternCase{"%o%", "%"},
        PatternCase{"%M", "Jan"}, PatternCase{"%lM", "January"}, PatternCase{"%W", "Mon"},
        PatternCase{"%lW", "Monday"}, PatternCase{"%Z", "Eastern"}, PatternCase{"%lZ", "Eastern"},
        PatternCase{"%J", "\x95\xBD\x90\xAC"}, PatternCase{"%y", "94"}, PatternCase{"%ly", "1994"},
        PatternCase{"%H", "15"}, PatternCase{"%lH", "15"}, PatternCase{"%h", "3"},
        PatternCase{"%lh", "03"}, PatternCase{"%d", "3"}, PatternCase{"%ld", "03"},
        PatternCase{"%m", "1"}, PatternCase{"%lm", "01"}, PatternCase{"%n", "7"},
        PatternCase{"%ln", "07"}, PatternCase{"%s", "9"}, PatternCase{"%ls", "09"},
        PatternCase{"%j", "6"}, PatternCase{"%lj", "06"}, PatternCase{"%w", "1"},
        PatternCase{"%lw", "01"}, PatternCase{"%p", "PM"}, PatternCase{"%lp", " PM"},
        PatternCase{"%llD", "Monday, January 3, 1994"}, PatternCase{"%T%lp", "3:07 PM"},
        PatternCase{"%W, %lM %d, %ly", "Mon, January 3, 1994"},
        PatternCase{"%W, %M %d, %y", "Mon, Jan 3, 94"}, PatternCase{"%ln:%ls", "07:09"},
        PatternCase{"Today is %lW.", "Today is Monday."}, PatternCase{"", ""},
        PatternCase{"%lD %lT", "Monday, January 3, 1994 3:07:09"}));

// The o modifier adds an English suffix to numbers and leaves names such as %oM unchanged.
INSTANTIATE_TEST_SUITE_P(Ordinals, DefaultSettingsTest,
                         ::testing::Values(PatternCase{"%oy", "94th"}, PatternCase{"%oH", "15th"},
                                           PatternCase{"%oh", "3rd"}, PatternCase{"%oj", "6th"},
                                           PatternCase{"%ow", "1st"}, PatternCase{"%om", "1st"},
                                           PatternCase{"%on", "7th"}, PatternCase{"%os", "9th"},
                                           PatternCase{"%oM", "Jan"}, PatternCase{"%oW", "Mon"}));

// 11, 12 and 13 take th although they end in 1, 2 and 3, while 21, 22 and 23 go by the last digit.
TEST_F(FormatTest, OrdinalSuffixFollowsTheLastTwoDigits) {
  struct {
    int day;
    const char* text;
  } cases[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {10, "10th"},
               {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"},
               {23, "23rd"}, {24, "24th"}, {30, "30th"}, {31, "31st"}};
  for (const auto& c : cases) {
    // The constructor takes second, minute, hour, day, month, year and then zone.
    AbsTime t(0, 0, 0, c.day, 1, 1994);
    EXPECT_EQ(Run("%od", 256, &t), c.text);
  }
  // %oy works on the two-digit year: 2011 becomes 11 and takes th, and 2001 keeps its zero as
  // 01st.
  AbsTime y2011(0, 0, 0, 1, 1, 2011), y2001(0, 0, 0, 1, 1, 2001), y2112(0, 0, 0, 1, 1, 2112);
  EXPECT_EQ(Run("%oy", 256, &y2011), "11th");
  EXPECT_EQ(Run("%oy", 256, &y2001), "01st");
  EXPECT_EQ(Run("%oy", 256, &y2112), "12th");
  AbsTime y1987(0, 0, 0, 1, 1, 1987), y1977(0, 0, 0, 1, 1, 1977);
  EXPECT_EQ(Run("%oj", 256, &y1987), "-1st");  // before the era: suffix of the magnitude
  EXPECT_EQ(Run("%oj", 256, &y1977), "-11th");
}

// Hours 0 and 12 both print as 12; the designator changes at 12, so 0 is AM and 12 is PM.
TEST_F(FormatTest, TwelveHourClockAndDesignatorsByHour) {
  struct {
    int hour;
    const char* text;
  } cases[] = {{0, "12 AM"},  {1, "1 AM"},  {11, "11 AM"},
               {12, "12 PM"}, {13, "1 PM"}, {23, "11 PM"}};
  for (const auto& c : cases) {
    AbsTime t(0, 0, c.hour);
    EXPECT_EQ(Run("%h %p", 256, &t), c.text);
  }
}

// Zones count positive to the west, but the printed offset counts positive to the east, hence 3
// gives GMT-3 and -12 gives GMT+12. Values with a name of their own, such as 4 and 11, print that
// instead.
TEST_F(FormatTest, ZoneNamesByHoursWestOfGreenwich) {
  struct {
    int zone;
    const char* text;
  } cases[] = {{5, "Eastern"}, {0, "GMT"},      {-12, "GMT+12"}, {-1, "GMT+1"},  {1, "GMT-1"},
               {3, "GMT-3"},   {4, "Atlantic"}, {8, "Pacific"},  {11, "Bering"}, {-13, "GMT+13"}};
  for (const auto& c : cases) {
    AbsTime t(0, 0, 0, 3, 1, 1994, c.zone);
    EXPECT_EQ(Run("%Z", 256, &t), c.text) << c.zone;
  }
}

TEST_F(FormatTest, FourDigitYearKeepsLeadingZeros) {
  AbsTime early(0, 0, 0, 1, 1, 133), y2005(0, 0, 0, 1, 1, 2005);
  EXPECT_EQ(Run("%ly", 256, &early), "0133");
  EXPECT_EQ(Run("%y", 256, &y2005), "05");
}

struct InvalidCase {
  const char* pattern;
  // Value expected with error 10: the rejected byte taken as unsigned (0xE9 stays 233), or 0 when
  // the pattern ends inside a directive.
  int32_t letter;
};

void PrintTo(const InvalidCase& c, std::ostream* os) { *os << "\"" << c.pattern << "\""; }

class InvalidDirectiveTest : public FormatTest,
                             public ::testing::WithParamInterface<InvalidCase> {};

TEST_P(InvalidDirectiveTest, ReportsTheLetterAndEmptiesTheOutput) {
  int n = -1;
  EXPECT_EQ(Run(GetParam().pattern, 64, nullptr, &n), "");
  EXPECT_EQ(n, 0);
  ASSERT_EQ(errors_.size(), 1u) << GetParam().pattern;
  EXPECT_EQ(errors_[0], Error(10, GetParam().letter)) << GetParam().pattern;
  EXPECT_FALSE(TimeStringsLocked());
}

// l and o do not combine: whichever comes second is reported, so %old stops at l before it reaches
// d. Letters are case-sensitive. Text already produced is dropped too, as ab% and %lD %x show.
INSTANTIATE_TEST_SUITE_P(Patterns, InvalidDirectiveTest,
                         ::testing::Values(InvalidCase{"%ol", 'l'}, InvalidCase{"%lo", 'o'},
                                           InvalidCase{"%old", 'l'}, InvalidCase{"%llod", 'o'},
                                           InvalidCase{"%q", 'q'}, InvalidCase{"%oo", 'o'},
                                           InvalidCase{"%", 0}, InvalidCase{"ab%", 0},
                                           InvalidCase{"%l", 0}, InvalidCase{"% x", ' '},
                                           InvalidCase{"%lK", 'K'}, InvalidCase{"%lD %x", 'x'},
                                           InvalidCase{"%L", 'L'}, InvalidCase{"%\xE9", 0xE9}));

struct RoomCase {
  const char* pattern;
  uint16_t size;
  const char* text;
  bool overflow;
  int32_t producedBeforeOverflow;
};

void PrintTo(const RoomCase& c, std::ostream* os) {
  *os << "\"" << c.pattern << "\" in " << c.size;
}

class RoomTest : public FormatTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomTest, FitsCutsOrOverflows) {
  const RoomCase& c = GetParam();
  EXPECT_EQ(Run(c.pattern, c.size), c.text) << c.pattern << " in " << c.size;
  if (c.overflow) {
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], Error(12, c.producedBeforeOverflow));
  } else {
    EXPECT_TRUE(errors_.empty());
  }
}

// size counts the terminator, so 4 leaves room for 3 characters. A name or number that runs out of
// room at the very end of the pattern is cut without an error: %lM in 4 gives Jan. Output that
// must follow once the buffer is full raises error 12 with the count so far and empties the text:
// %lM. in 4 reports 3. A directive that starts with no room at all also overflows, as %p in 1
// does.
INSTANTIATE_TEST_SUITE_P(
    Buffers, RoomTest,
    ::testing::Values(RoomCase{"abc", 4, "abc", false, 0},  // exact fit
                      RoomCase{"abc", 3, "", true, 2},      // one over
                      RoomCase{"a", 1, "", true, 0}, RoomCase{"", 1, "", false, 0},
                      RoomCase{"%lM", 8, "January", false, 0},  // exact fit
                      RoomCase{"%lM", 4, "Jan", false, 0},      // last directive cut silently
                      RoomCase{"%lM.", 4, "", true, 3}, RoomCase{"ab%lM", 5, "abJa", false, 0},
                      RoomCase{"%lD", 24, "Monday, January 3, 1994", false, 0},
                      RoomCase{"%lD", 23, "Monday, January 3, 199", false, 0},
                      RoomCase{"%lD!", 25, "Monday, January 3, 1994!", false, 0},
                      RoomCase{"%lD!", 24, "", true, 23}, RoomCase{"%p", 1, "", true, 0},
                      RoomCase{"%J", 5, "\x95\xBD\x90\xAC", false, 0},
                      RoomCase{"%J", 4, "\x95\xBD", false, 0},  // whole characters only
                      RoomCase{"%J", 3, "\x95\xBD", false, 0}, RoomCase{"%J", 2, "", false, 0},
                      RoomCase{"%ly", 3, "19", false, 0}, RoomCase{"%oy", 5, "94th", false, 0},
                      RoomCase{"%oy", 4, "94t", false, 0}));

TEST_F(FormatTest, SizeZeroWritesNothing) {
  int n = -1;
  EXPECT_EQ(Run("abc", 0, nullptr, &n), "<untouched:#>");
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FormatTest, NullPointersReportErrorEleven) {
  char out[8] = "x";
  EXPECT_EQ(Format(AbsTime(), nullptr, 8, "%d"), 0);
  EXPECT_EQ(Format(AbsTime(), out, 8, nullptr), 0);
  ASSERT_EQ(errors_.size(), 2u);
  EXPECT_EQ(errors_[0].first, 11);
  EXPECT_EQ(errors_[1].first, 11);
}

TEST_F(FormatTest, MonthOutsideTheCalendarHasNoName) {
  AbsTime t;
  t.month = 13;
  EXPECT_EQ(Run("%M", 64, &t), "");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], Error(16, 0));
}

TEST_F(FormatTest, ShortDatePictureFromSettings) {
  SetIntl("sShortDate", "dd'.'MM'.'yyyy");
  EXPECT_EQ(Run("%D"), "03.01.1994");
}

// The converted pattern %lW, %ld %lM %ly needs 16 characters, one more than there is room for, and
// so becomes empty. That is no error: the brackets around %D survive.
TEST_F(FormatTest, ShortDatePictureTooLongGivesNoText) {
  SetIntl("sShortDate", "dddd, dd MMMM yyyy");
  int n = -1;
  EXPECT_EQ(Run("%D", 256, nullptr, &n), "");
  EXPECT_EQ(n, 0);
  EXPECT_EQ(Run("[%D]"), "[]");
  EXPECT_TRUE(errors_.empty());
}

TEST_F(FormatTest, FullStopAsTimeSeparator) {
  SetIntl("sTime", ".");
  EXPECT_EQ(Run("%T"), "3.07");
  EXPECT_EQ(Run("%lT"), "3.07.09");
}

TEST_F(FormatTest, TwentyFourHourClockWithEmptyDesignators) {
  SetIntl("iTime", "1");
  SetIntl("iTLZero", "1");
  EXPECT_EQ(Run("%lp"), "");
  EXPECT_EQ(Run("%T%lp"), "15:07");
  AbsTime morning(0, 5, 9);
  EXPECT_EQ(Run("%lT", 256, &morning), "09:05:00");
}

TEST_F(FormatTest, TwentyFourHourClockShowsAStoredSuffix) {
  SetIntl("iTime", "1");
  SetIntl("s2359", "h");
  EXPECT_EQ(Run("%T%lp"), "15:07 h");
}

// %lp drops its space when the designator for that half of the day is empty; the afternoon still
// has its default PM.
TEST_F(FormatTest, EmptyMorningDesignatorTakesTheSpaceBack) {
  SetIntl("s1159", "");
  AbsTime morning(0, 30, 9);
  EXPECT_EQ(Run("%T%lp", 256, &morning), "9:30");
  EXPECT_EQ(Run("%T%lp"), "3:07 PM");
}

TEST_F(FormatTest, OwnDesignatorsFromSettings) {
  SetIntl("s1159", "a.m.");
  SetIntl("s2359", "p.m.");
  AbsTime morning(0, 30, 9);
  EXPECT_EQ(Run("%T%lp", 256, &morning), "9:30 a.m.");
  EXPECT_EQ(Run("%T%lp"), "3:07 p.m.");
}

// A date pattern may not hold a date directive, whether it names itself or the other one: a short
// date holding %lD fails as well. This keeps the expansion from looping.
TEST_F(FormatTest, DatePatternNamingItselfIsAnAssertionFailure) {
  struct {
    const char* key;
    const char* picture;
    const char* pattern;
  } cases[] = {{"sShortDate", "%D", "%D"},
               {"sShortDate", "'%lD'", "%D"},
               {"sLongDate", "'%lD'", "%lD"},
               {"sLongDate", "%D", "%lD"},
               {"sShortDate", "%oD", "x%Dx"}};
  for (const auto& c : cases) {
    SetIntl(c.key, c.picture);
    errors_.clear();
    int n = -1;
    EXPECT_EQ(Run(c.pattern, 256, nullptr, &n), "") << c.picture;
    EXPECT_EQ(n, 0);
    ASSERT_EQ(errors_.size(), 1u) << c.picture;
    EXPECT_EQ(errors_[0].first, 15);
    SetIntl(c.key, nullptr);
  }
}

// %T is allowed there, since the time patterns do not lead back to a date.
TEST_F(FormatTest, DatePatternMayHoldTheTime) {
  SetIntl("sShortDate", "M/d/yy %T");
  EXPECT_EQ(Run("%D"), "1/3/94 3:07");
  EXPECT_TRUE(errors_.empty());
}

// A bad letter from the settings fails like one in the caller's pattern: error 10, and the text
// before %D is lost.
TEST_F(FormatTest, InvalidDirectiveInSettingsEmptiesTheOutput) {
  SetIntl("sShortDate", "%q");
  EXPECT_EQ(Run("date %D"), "");
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], Error(10, 'q'));
}

TEST_F(FormatTest, CallTimerAddsElapsedSecondsToMidnight) {
  AbsTime t(0, 0, 0);
  t += RelTime(65);
  EXPECT_EQ(Run("%lH:%ln:%ls", 256, &t), "00:01:05");
  AbsTime hour(0, 0, 0);
  hour += RelTime(3600);
  EXPECT_EQ(Run("%ln:%ls", 256, &hour), "00:00");
}

}  // namespace
}  // namespace zelp
