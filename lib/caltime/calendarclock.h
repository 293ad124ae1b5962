// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The host's calendar clock broken down into local time: where every AbsTime built from "now"
// gets its components. One source serves the program; a test installs its own, so that "today"
// and the two-digit year window stay fixed whatever day the test runs.
#pragma once

#include <functional>

namespace zelp {

struct LocalCalendarTime {
  int second = 0;
  int minute = 0;
  int hour = 0;
  int day = 1;
  int month = 1;            // 1..12
  int year = 1970;          // in full
  int zoneSecondsWest = 0;  // standard-time offset of the local zone, west of Greenwich positive
  bool dst = false;         // daylight-saving time in force
};

using CalendarSource = std::function<LocalCalendarTime()>;

// Reads the current calendar time once and breaks it down.
LocalCalendarTime ReadLocalCalendarTime();

// An empty source puts the host clock back.
void SetCalendarSource(CalendarSource source);

}  // namespace zelp
