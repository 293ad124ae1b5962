// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/abstime.h"

#include <gtest/gtest.h>

#include <ostream>

#include "freshroot.h"

namespace zelp {
namespace {

// Checks how AbsTime fills in, validates and normalises calendar values, and what it derives from
// them, such as weekday and week of the year. The tests steer the fixture's now_, which stands at
// Monday 3 January 1994, 15:07:09, zone 5, and then construct values, because the constructor
// takes omitted components from that clock. Rejected components show up in errors_ as a code and
// the offending value. Tables of cases cover the two-digit year window, the limits of each
// component and addition; D in them marks a component left to its default.
constexpr int D = AbsTime::Default;

class AbsTimeTest : public FreshRootTest {};

void ExpectDate(const AbsTime& t, int day, int month, int year) {
  EXPECT_EQ(t.day, day);
  EXPECT_EQ(t.month, month);
  EXPECT_EQ(t.year, year);
}

// Takes the hour first, whereas the AbsTime constructor takes the second first; mixing up the two
// orders still compiles.
void ExpectTime(const AbsTime& t, int hour, int minute, int second) {
  EXPECT_EQ(t.hour, hour);
  EXPECT_EQ(t.minute, minute);
  EXPECT_EQ(t.second, second);
}

TEST_F(AbsTimeTest, EveryComponentDefaultIsNow) {
  now_.dst = true;
  AbsTime t;
  ExpectDate(t, 3, 1, 1994);
  ExpectTime(t, 15, 7, 9);
  EXPECT_EQ(t.zone, 5);
  EXPECT_EQ(t.dst, 1);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(AbsTimeTest, ZeroTimeOfDayIsTodayAtMidnight) {
  AbsTime t(0, 0, 0);
  ExpectDate(t, 3, 1, 1994);
  ExpectTime(t, 0, 0, 0);
}

// The size alone would not notice two fields that changed places, so the offsets are pinned as
// well.
TEST_F(AbsTimeTest, KeepsItsTenByteLayout) {
  EXPECT_EQ(sizeof(AbsTime), 10u);
  EXPECT_EQ(offsetof(AbsTime, day), 3u);
  EXPECT_EQ(offsetof(AbsTime, year), 6u);
  EXPECT_EQ(offsetof(AbsTime, dst), 9u);
}

// The host's offset is clamped to -13..11 without a report, unlike a zone passed to the
// constructor, which is rejected outside that range. Seconds west become whole hours by truncation
// toward zero: -19800 / 3600 is -5.5 and gives -5.
TEST_F(AbsTimeTest, HostZoneBeyondTheTableIsKeptAtItsEnd) {
  now_.zoneSecondsWest = -14 * 3600;  // UTC+14
  EXPECT_EQ(AbsTime().zone, -13);
  now_.zoneSecondsWest = 12 * 3600;  // UTC-12
  EXPECT_EQ(AbsTime().zone, 11);
  now_.zoneSecondsWest = -19800;  // UTC+5:30 truncates to 5 hours east
  EXPECT_EQ(AbsTime().zone, -5);
  EXPECT_TRUE(errors_.empty());
}

struct YearCase {
  int currentYear;
  int given;
  int expected;
};

// GoogleTest finds this overload by argument lookup and prints the case readably instead of as raw
// bytes.
void PrintTo(const YearCase& c, std::ostream* os) { *os << c.given << " in " << c.currentYear; }

class TwoDigitYearTest : public AbsTimeTest, public ::testing::WithParamInterface<YearCase> {};

TEST_P(TwoDigitYearTest, FallsInTheWindowAroundTheCurrentYear) {
  // Must precede the construction, which places the two-digit year relative to the clock's year.
  now_.year = GetParam().currentYear;
  AbsTime t(0, 0, 0, 1, 1, GetParam().given);
  EXPECT_EQ(t.year, GetParam().expected);
}

// The window runs from 50 years before the current year to 49 after it. In 1994 that is 1944 to
// 2043, so 44 becomes 1944 and 43 becomes 2043; in 2051 it starts at 2001, so 0 moves on to 2100.
// A year of 100 or more is taken literally.
INSTANTIATE_TEST_SUITE_P(Window, TwoDigitYearTest,
                         ::testing::Values(YearCase{1994, 94, 1994}, YearCase{1994, 43, 2043},
                                           YearCase{1994, 44, 1944}, YearCase{1994, 0, 2000},
                                           YearCase{1994, 99, 1999}, YearCase{2025, 99, 1999},
                                           YearCase{2025, 75, 1975}, YearCase{2025, 74, 2074},
                                           YearCase{2025, 0, 2000}, YearCase{2050, 0, 2000},
                                           YearCase{2051, 0, 2100}, YearCase{1994, 100, 100},
                                           YearCase{1994, 1994, 1994}));

// The components stand in the order of the constructor's parameters; code and value are the single
// error report expected.
struct BadComponent {
  const char* name;
  int second, minute, hour, day, month, year, zone;
  int code;
  int32_t value;
};

void PrintTo(const BadComponent& c, std::ostream* os) { *os << c.name; }

class BadComponentTest : public AbsTimeTest, public ::testing::WithParamInterface<BadComponent> {};

TEST_P(BadComponentTest, ReportsItsCodeAndLeavesNoDate) {
  const BadComponent& c = GetParam();
  AbsTime t(c.second, c.minute, c.hour, c.day, c.month, c.year, c.zone);
  // An assertion rather than an expectation, because the next line reads errors_[0] and must not
  // run on an empty list.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0], Error(c.code, c.value));
  EXPECT_EQ(t.day, 0);
  EXPECT_EQ(t.month, 0);
}

// Most cases lie one step outside a limit, with the other components valid, so that exactly one
// report results. The day's limit depends on month and year: 31 fails in April, and 29 February
// fails in 1994 and also in 1900, a century year not divisible by 400. 32768 is one more than a
// signed 16-bit year can hold.
INSTANTIATE_TEST_SUITE_P(
    Codes, BadComponentTest,
    ::testing::Values(BadComponent{"Second60", 60, 0, 0, D, D, D, D, 0, 60},
                      BadComponent{"SecondNegative", -1, 0, 0, D, D, D, D, 0, -1},
                      BadComponent{"Minute60", 0, 60, 0, D, D, D, D, 1, 60},
                      BadComponent{"Hour24", 0, 0, 24, D, D, D, D, 2, 24},
                      BadComponent{"Month13", 0, 0, 0, 1, 13, 1994, D, 5, 13},
                      BadComponent{"Month0", 0, 0, 0, 1, 0, 1994, D, 5, 0},
                      BadComponent{"YearNegative", 0, 0, 0, 1, 1, -1, D, 6, -1},
                      BadComponent{"YearTooLarge", 0, 0, 0, 1, 1, 32768, D, 6, 32768},
                      BadComponent{"Day0", 0, 0, 0, 0, 1, 1994, D, 3, 0},
                      BadComponent{"April31", 0, 0, 0, 31, 4, 1994, D, 3, 31},
                      BadComponent{"Feb29In1900", 0, 0, 0, 29, 2, 1900, D, 3, 29},
                      BadComponent{"Feb29In1994", 0, 0, 0, 29, 2, 1994, D, 3, 29},
                      BadComponent{"Zone12", 0, 0, 0, 1, 1, 1994, 12, 8, 12},
                      BadComponent{"ZoneMinus14", 0, 0, 0, 1, 1, 1994, -14, 8, -14}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AbsTimeTest, LeapDayOf2000AndOf1996IsAccepted) {
  AbsTime a(0, 0, 0, 29, 2, 2000);
  // With the clock in 1994 the window turns 96 into 1996.
  AbsTime b(0, 0, 0, 29, 2, 96);
  ExpectDate(a, 29, 2, 2000);
  ExpectDate(b, 29, 2, 1996);
  EXPECT_TRUE(errors_.empty());
}

// A month outside 1..12 has 0 days, which callers can tell from any real month.
TEST_F(AbsTimeTest, DaysInMonthFollowTheGregorianRules) {
  struct {
    int month, year, days;
  } cases[] = {{1, 1994, 31},  {2, 1994, 28},  {2, 1996, 29}, {2, 1900, 28},
               {2, 2000, 29},  {4, 1994, 30},  {6, 1994, 30}, {9, 1994, 30},
               {11, 1994, 30}, {12, 1994, 31}, {0, 1994, 0},  {13, 1994, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(AbsTime::GetDaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
  }
}

// Sunday is 0 and Saturday 6. Zeller's congruence counts January and February as months 13 and 14
// of the year before, so 1 January 2000 is computed with century 19 and year 99; the cases around
// the turn of a year and the end of February exercise that shift.
TEST_F(AbsTimeTest, DayOfWeekIsZellersCongruenceFromSunday) {
  struct {
    int day, month, year, weekday;
  } cases[] = {{3, 1, 1994, 1},  {1, 1, 1994, 6},   {1, 1, 2000, 6},   {29, 2, 2000, 2},
               {1, 3, 2000, 3},  {4, 7, 1976, 0},   {31, 12, 1999, 5}, {1, 1, 1900, 1},
               {14, 2, 2024, 3}, {15, 10, 1582, 5}, {28, 2, 1994, 1},  {1, 1, 1601, 1}};
  for (const auto& c : cases) {
    AbsTime t(0, 0, 0, c.day, c.month, c.year);
    EXPECT_EQ(t.GetDayOfWeek(), c.weekday) << c.day << "." << c.month << "." << c.year;
  }
}

// Weeks are blocks of seven days from 1 January, whatever its weekday: (day of year - 1) / 7 + 1.
// Day 7 is thus in week 1 and day 8 in week 2, and day 365 gives 364 / 7 + 1 = 53. The leap day
// moves 1 March from day 60 to 61, still in week 9.
TEST_F(AbsTimeTest, DayAndWeekOfYearCountFromFirstJanuary) {
  struct {
    int day, month, year, dayOfYear, week;
  } cases[] = {{1, 1, 1994, 1, 1},      {7, 1, 1994, 7, 1},     {8, 1, 1994, 8, 2},
               {1, 3, 1994, 60, 9},     {1, 3, 1996, 61, 9},    {31, 12, 1994, 365, 53},
               {31, 12, 1996, 366, 53}, {30, 12, 1994, 364, 52}};
  for (const auto& c : cases) {
    AbsTime t(0, 0, 0, c.day, c.month, c.year);
    EXPECT_EQ(t.GetDayOfYear(), c.dayOfYear) << c.day << "." << c.month << "." << c.year;
    EXPECT_EQ(t.GetWeekOfYear(), c.week) << c.day << "." << c.month << "." << c.year;
  }
}

struct AddCase {
  const char* name;
  int second, minute, hour, day, month, year;
  RelTime amount;
  int toSecond, toMinute, toHour, toDay, toMonth, toYear;
};

void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AdditionTest : public AbsTimeTest, public ::testing::WithParamInterface<AddCase> {};

// The zone is expected to stay at the fixture's 5, since addition works on the local fields alone.
TEST_P(AdditionTest, NormalisesEveryField) {
  const AddCase& c = GetParam();
  AbsTime t(c.second, c.minute, c.hour, c.day, c.month, c.year);
  t += c.amount;
  ExpectDate(t, c.toDay, c.toMonth, c.toYear);
  ExpectTime(t, c.toHour, c.toMinute, c.toSecond);
  EXPECT_EQ(t.zone, 5);
}

// Months are added first as a bare month number, and a day too large for the new month runs over
// into the next: 31 January 1994 plus a month is 31 February, three days past the 28th, hence 3
// March, but 2 March in leap year 1996. Negative amounts borrow through every field, so one second
// before 1 January 1995 is 23:59:59 on 31 December 1994. RelTime(3725) holds 1 hour and 125
// seconds, which become 2 minutes and 5 seconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdditionTest,
    ::testing::Values(
        AddCase{"OneHourTwoMinutesFive", 0, 0, 0, 3, 1, 1994, RelTime(3725), 5, 2, 1, 3, 1, 1994},
        AddCase{"AcrossMidnightIntoNewYear", 30, 59, 23, 31, 12, 1994, RelTime(45), 15, 0, 0, 1, 1,
                1995},
        AddCase{"Jan31PlusMonthCommonYear", 0, 0, 12, 31, 1, 1994, RelTime(1, RelTime::Months), 0,
                0, 12, 3, 3, 1994},
        AddCase{"Jan31PlusMonthLeapYear", 0, 0, 12, 31, 1, 1996, RelTime(1, RelTime::Months), 0, 0,
                12, 2, 3, 1996},
        AddCase{"JanuaryMinusTwelveMonths", 0, 0, 0, 15, 1, 1994, RelTime(-12, RelTime::Months), 0,
                0, 0, 15, 1, 1993},
        AddCase{"DecemberPlusOneMonth", 0, 0, 0, 15, 12, 1994, RelTime(1, RelTime::Months), 0, 0, 0,
                15, 1, 1995},
        AddCase{"Feb28PlusDayLeapYear", 0, 0, 0, 28, 2, 1996, RelTime(1, RelTime::Days), 0, 0, 0,
                29, 2, 1996},
        AddCase{"Feb28PlusDayCentury", 0, 0, 0, 28, 2, 1900, RelTime(1, RelTime::Days), 0, 0, 0, 1,
                3, 1900},
        AddCase{"Feb29PlusYear", 0, 0, 0, 29, 2, 1996, RelTime(1, RelTime::Years), 0, 0, 0, 1, 3,
                1997},
        AddCase{"BackOneSecondOverNewYear", 0, 0, 0, 1, 1, 1995, RelTime(-1), 59, 59, 23, 31, 12,
                1994},
        AddCase{"BackOneDayIntoLeapFebruary", 0, 0, 0, 1, 3, 2000, RelTime(-1, RelTime::Days), 0, 0,
                0, 29, 2, 2000},
        AddCase{"TwoWeeks", 0, 0, 8, 25, 12, 1994, RelTime(2, RelTime::Weeks), 0, 0, 8, 8, 1, 1995},
        AddCase{"ThousandDays", 0, 0, 0, 1, 1, 1994, RelTime(1000, RelTime::Days), 0, 0, 0, 27, 9,
                1996},
        AddCase{"MinutesAcrossHours", 0, 50, 10, 3, 1, 1994, RelTime(75, RelTime::Minutes), 0, 5,
                12, 3, 1, 1994},
        AddCase{"NegativeMinutes", 0, 0, 0, 1, 1, 1994, RelTime(-1, RelTime::Minutes), 0, 59, 23,
                31, 12, 1993}),
    [](const auto& info) { return std::string(info.param.name); });

// A zero amount must skip normalisation altogether, or second 99 would carry into the minutes and
// month 14 into the next year. The fields are set directly because the constructor would reject
// such values.
TEST_F(AbsTimeTest, AddingZeroLeavesEvenAnOutOfRangeValueUnchanged) {
  AbsTime t(0, 0, 0);
  t.second = 99;
  t.day = 40;
  t.month = 14;
  t += RelTime();
  t += RelTime(0);
  EXPECT_EQ(t.second, 99);
  EXPECT_EQ(t.day, 40);
  EXPECT_EQ(t.month, 14);
}

TEST_F(AbsTimeTest, AdditionReturnsTheSameObject) {
  AbsTime t(0, 0, 0);
  AbsTime* self = &(t += RelTime(60));
  EXPECT_EQ(self, &t);
}

// The failed construction leaves day and month 0, which normalisation has to cope with. Only the
// ranges are checked, as no particular date is promised for such a start.
TEST_F(AbsTimeTest, AdditionToAnUnsetValueStaysInRange) {
  AbsTime t(60);  // failed: no date
  t += RelTime(3, RelTime::Days);
  EXPECT_GE(t.month, 1);
  EXPECT_LE(t.month, 12);
  EXPECT_GE(t.day, 1);
  EXPECT_LE(t.day, AbsTime::GetDaysInMonth(t.month, t.year));
}

}  // namespace
}  // namespace zelp
