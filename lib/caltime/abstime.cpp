// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/abstime.h"

#include "caltime/calendarclock.h"
#include "caltime/caltimeerror.h"

namespace zelp {

namespace {

constexpr int kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t FloorMod(int64_t a, int64_t b) { return a - FloorDiv(a, b) * b; }

// Places a two-digit year in the hundred years from 50 before to 49 after the current year.
int WindowTwoDigitYear(int y, int currentYear) {
  int century = currentYear / 100;
  int d = currentYear % 100 - y;
  if (d > 50) ++century;
  if (d <= -50) --century;
  return century * 100 + y;
}

// One component: the argument, or the local time's value when the argument is the default.
// Returns false (after reporting the code) when the value is outside lo..hi.
bool TakeComponent(int argument, int localValue, int lo, int hi, int errorCode, int& value) {
  value = argument == AbsTime::Default ? localValue : argument;
  if (value >= lo && value <= hi) return true;
  ReportCalTimeError(errorCode, value);
  return false;
}

int ClampZone(int zone) { return zone < -13 ? -13 : zone > 11 ? 11 : zone; }

}  // namespace

AbsTime::AbsTime(int second_, int minute_, int hour_, int day_, int month_, int year_, int zone_,
                 int dst_) {
  const LocalCalendarTime now = ReadLocalCalendarTime();
  int s, mi, h, mo, y, d, z;
  if (!TakeComponent(second_, now.second, 0, 59, kCalTimeBadSecond, s)) return;
  if (!TakeComponent(minute_, now.minute, 0, 59, kCalTimeBadMinute, mi)) return;
  if (!TakeComponent(hour_, now.hour, 0, 23, kCalTimeBadHour, h)) return;
  if (!TakeComponent(month_, now.month, 1, 12, kCalTimeBadMonth, mo)) return;
  if (!TakeComponent(year_, now.year, 0, 32767, kCalTimeBadYear, y)) return;
  if (year_ != Default && y < 100) y = WindowTwoDigitYear(y, now.year);
  if (!TakeComponent(day_, now.day, 1, GetDaysInMonth(mo, y), kCalTimeBadDay, d)) return;
  // A host zone beyond the table (UTC+14, UTC-12) is kept at the nearest end rather than
  // making "now" impossible to build there.
  int hostZone = ClampZone(now.zoneSecondsWest / 3600);
  if (!TakeComponent(zone_, hostZone, -13, 11, kCalTimeBadZone, z)) return;
  second = static_cast<int8_t>(s);
  minute = static_cast<int8_t>(mi);
  hour = static_cast<int8_t>(h);
  day = static_cast<int16_t>(d);
  month = static_cast<int8_t>(mo);
  year = static_cast<int16_t>(y);
  zone = static_cast<int8_t>(z);
  dst = (dst_ == Default ? now.dst : dst_ != 0) ? 1 : 0;
}

bool AbsTime::IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

int AbsTime::GetDaysInMonth(int m, int y) {
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDaysInMonth[m - 1];
}

int AbsTime::GetDayOfWeek() const {
  int64_t m = month, y = year;
  if (m < 3) {  // January and February are months 13 and 14 of the previous year
    m += 12;
    y -= 1;
  }
  int64_t k = FloorMod(y, 100), j = FloorDiv(y, 100);
  int64_t h = FloorMod(day + (13 * (m + 1)) / 5 + k + k / 4 + FloorDiv(j, 4) + 5 * j, 7);
  return h == 0 ? 6 : static_cast<int>(h - 1);  // Zeller's 0 is Saturday
}

int AbsTime::GetDayOfYear() const {
  int days = day;
  for (int m = 1; m < month && m <= 12; ++m) days += GetDaysInMonth(m, year);
  return days;
}

int AbsTime::GetWeekOfYear() const { return (GetDayOfYear() - 1) / 7 + 1; }

AbsTime& AbsTime::operator+=(const RelTime& r) {
  if (r.IsZero()) return *this;
  int64_t months = int64_t{month} + r.months;
  int64_t days = int64_t{day} + r.hours / 24;
  int64_t secs = int64_t{second} + int64_t{r.hours % 24} * 3600 + r.seconds;

  int64_t y = year + FloorDiv(months - 1, 12);
  int m = static_cast<int>(FloorMod(months - 1, 12)) + 1;

  secs += (int64_t{hour} * 60 + minute) * 60;
  days += FloorDiv(secs, 86400);
  secs = FloorMod(secs, 86400);
  hour = static_cast<int8_t>(secs / 3600);
  minute = static_cast<int8_t>(secs % 3600 / 60);
  second = static_cast<int8_t>(secs % 60);

  while (days > GetDaysInMonth(m, static_cast<int>(y))) {
    days -= GetDaysInMonth(m, static_cast<int>(y));
    if (++m > 12) m = 1, ++y;
  }
  while (days < 1) {
    if (--m < 1) m = 12, --y;
    days += GetDaysInMonth(m, static_cast<int>(y));
  }
  day = static_cast<int16_t>(days);
  month = static_cast<int8_t>(m);
  year = static_cast<int16_t>(y);
  return *this;
}

}  // namespace zelp
