// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AbsTime: a calendar date and time of day in the local time zone, ten bytes as the library has
// always laid it out. A component passed as AbsTime::Default is taken from the current local
// time; an invalid component reports its error code and leaves every field 0 (no date), so a
// caller that passes only defaults and 0 for the time of day can never see a failure.
#pragma once

#include <cstdint>

#include "caltime/reltime.h"

namespace zelp {

#pragma pack(push, 1)
class AbsTime {
 public:
  static constexpr int Default = -32767;  // 0x8001: take this component from now
  static constexpr int Default_Weekday = -127;
  static constexpr int Default_Month = -127;

  // Every component left to the default: now. Second, minute and hour 0, the rest default:
  // today at midnight. A year below 100 falls in the window from 50 years before to 49 after
  // the current year.
  explicit AbsTime(int second = Default, int minute = Default, int hour = Default,
                   int day = Default, int month = Default, int year = Default, int zone = Default,
                   int dst = Default);

  // Adds the amount and normalises; the zero RelTime changes nothing. zone and dst stay.
  AbsTime& operator+=(const RelTime& r);

  static bool IsLeapYear(int year);
  bool IsLeapYear() const { return IsLeapYear(year); }
  // 28..31; 0 for a month outside 1..12.
  static int GetDaysInMonth(int month, int year);
  // 0 = Sunday .. 6 = Saturday (Zeller's congruence, Gregorian calendar).
  int GetDayOfWeek() const;
  // 1 January is 1.
  int GetDayOfYear() const;
  // Blocks of seven days counted from 1 January, the first being week 1.
  int GetWeekOfYear() const;

  int8_t second = 0;
  int8_t minute = 0;
  int8_t hour = 0;
  int16_t day = 0;
  int8_t month = 0;
  int16_t year = 0;
  int8_t zone = 0;  // whole hours west of Greenwich, -13..11
  int8_t dst = 0;   // not 0: daylight-saving time in force
};
#pragma pack(pop)

static_assert(sizeof(AbsTime) == 10, "AbsTime keeps its ten-byte layout");

}  // namespace zelp
