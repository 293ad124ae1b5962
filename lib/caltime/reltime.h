// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// RelTime: an amount of time to add to an AbsTime, kept as seconds below an hour, whole hours
// (days and weeks count as hours) and whole months (years count as months). The three are never
// converted into each other, so a month keeps its calendar length whatever month it is added to.
#pragma once

#include <cstdint>

namespace zelp {

class RelTime {
 public:
  enum Unit : int {
    Seconds = 0,
    Minutes = 1,
    Hours = 2,
    Days = 3,
    Weeks = 4,
    Months = 5,
    Years = 6
  };

  // The zero RelTime.
  RelTime() = default;
  // 0 gives the zero RelTime; any other value is RelTime(seconds, Seconds).
  explicit RelTime(int32_t seconds);
  // An amount in one unit. A unit outside 0..6 reports error 9, an amount whose hours or months
  // do not fit their fields error 14; either leaves the zero RelTime.
  RelTime(int32_t amount, int unit);

  bool operator==(const RelTime&) const = default;
  bool IsZero() const { return *this == RelTime(); }

  int16_t seconds = 0;
  int32_t hours = 0;
  int16_t months = 0;
  int8_t targetUnit = 127;      // no target date in this system
  int8_t targetMonth = -127;    // AbsTime::Default_Month
  int8_t targetWeekday = -127;  // AbsTime::Default_Weekday
  int16_t targetDay = -32767;   // AbsTime::Default
};

}  // namespace zelp
