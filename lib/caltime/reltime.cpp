// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/reltime.h"

#include <limits>

#include "caltime/caltimeerror.h"

namespace zelp {

namespace {

struct UnitRule {
  int32_t secondsModulus;  // 0: no seconds part
  int32_t secondsScale;
  int32_t hoursDivisor;  // amount / divisor x multiplier gives the hours
  int32_t hoursMultiplier;
  int32_t monthsMultiplier;
};

// Rows in unit order: seconds, minutes, hours, days, weeks, months, years.
constexpr UnitRule kUnitRules[] = {
    {3600, 1, 3600, 1, 0}, {60, 60, 60, 1, 0}, {0, 0, 1, 1, 0},  {0, 0, 1, 24, 0},
    {0, 0, 1, 168, 0},     {0, 0, 1, 0, 1},    {0, 0, 1, 0, 12},
};

}  // namespace

RelTime::RelTime(int32_t seconds) : RelTime(seconds, Seconds) {}

RelTime::RelTime(int32_t amount, int unit) {
  if (unit < Seconds || unit > Years) {
    ReportCalTimeError(kCalTimeBadUnit, unit);
    return;
  }
  const UnitRule& rule = kUnitRules[unit];
  // C++ division and remainder truncate toward zero, as the amounts require.
  int64_t s = rule.secondsModulus ? int64_t{amount % rule.secondsModulus} * rule.secondsScale : 0;
  int64_t h = int64_t{amount / rule.hoursDivisor} * rule.hoursMultiplier;
  int64_t m = int64_t{amount} * rule.monthsMultiplier;
  if (h > std::numeric_limits<int32_t>::max() || h < std::numeric_limits<int32_t>::min() ||
      m > std::numeric_limits<int16_t>::max() || m < std::numeric_limits<int16_t>::min()) {
    ReportCalTimeError(kCalTimeRelTimeOverflow, amount);
    return;
  }
  seconds = static_cast<int16_t>(s);
  hours = static_cast<int32_t>(h);
  months = static_cast<int16_t>(m);
}

}  // namespace zelp
