// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/calendarclock.h"

#include <ctime>
#include <utility>

namespace zelp {

namespace {

// Reads the local time from an installed source when there is one and from the host clock
// otherwise. The function-local static is built on first use, so a source can be set even during
// another file's static initialisation.
CalendarSource& Source() {
  static CalendarSource source;
  return source;
}

LocalCalendarTime ReadHostCalendarTime() {
  std::time_t now = std::time(nullptr);
  // POSIX does not require localtime_r to set the global timezone read below, so tzset has to run.
  tzset();
  std::tm local{};
  localtime_r(&now, &local);
  LocalCalendarTime t;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second shows as :59
  t.minute = local.tm_min;
  t.hour = local.tm_hour;
  t.day = local.tm_mday;
  t.month = local.tm_mon + 1;
  t.year = local.tm_year + 1900;
  t.zoneSecondsWest = static_cast<int>(timezone);
  t.dst = local.tm_isdst > 0;
  return t;
}

}  // namespace

LocalCalendarTime ReadLocalCalendarTime() { return Source() ? Source()() : ReadHostCalendarTime(); }

void SetCalendarSource(CalendarSource source) { Source() = std::move(source); }

}  // namespace zelp
