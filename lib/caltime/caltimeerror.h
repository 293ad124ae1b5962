// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Errors of the calendar time library. Every failure goes, as a code and a 32-bit value, to one
// optional hook; the program installs none, so an error has only the local effect its operation
// states (an AbsTime left unset, a Format result that is the empty text and 0).
#pragma once

#include <cstdint>
#include <functional>

namespace zelp {

// The codes; the TimeStrings table holds the text of code c as entry 93 + c.
enum CalTimeError : int {
  kCalTimeBadSecond = 0,
  kCalTimeBadMinute = 1,
  kCalTimeBadHour = 2,
  kCalTimeBadDay = 3,
  kCalTimeBadWeek = 4,
  kCalTimeBadMonth = 5,
  kCalTimeBadYear = 6,
  kCalTimeBadWeekday = 7,
  kCalTimeBadZone = 8,
  kCalTimeBadUnit = 9,
  kCalTimeBadDirective = 10,
  kCalTimeBadPointer = 11,
  kCalTimeOverflow = 12,
  kCalTimeTargetConflict = 13,
  kCalTimeRelTimeOverflow = 14,
  kCalTimeAssertion = 15,
  kCalTimeInternal = 16,
  kCalTimeInitFailure = 17,
};

constexpr unsigned kCalTimeErrorTextBase = 93;

using CalTimeErrorHook = std::function<void(int code, int32_t value)>;

// An empty hook removes the one in force.
void SetCalTimeErrorHook(CalTimeErrorHook hook);
void ReportCalTimeError(int code, int32_t value);

}  // namespace zelp
