// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The [intl] settings of WIN.INI as the formatter uses them: the clock, the AM/PM designators and
// the date and time layouts turned into Format patterns. Values are cut to the widths the library
// has always kept (designators 14, time and short date patterns 15, long date 31 characters); a
// date picture whose pattern would not fit gives the empty pattern, never a cut directive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelp {

struct IntlSettings {
  int clock24 = 0;        // iTime; not 0: 24-hour clock
  std::string morning;    // s1159; by default "" on a 24-hour clock
  std::string afternoon;  // s2359; by default "" on a 24-hour clock
  std::string shortTime;  // "%h:%ln" by default
  std::string longTime;   // "%h:%ln:%ls"
  std::string shortDate;  // "%m/%d/%y"
  std::string longDate;   // "%lW, %lM %d, %ly"
  bool operator==(const IntlSettings&) const = default;
};

constexpr std::size_t kDesignatorRoom = 14;
constexpr std::size_t kTimePatternRoom = 15;
constexpr std::size_t kShortDatePatternRoom = 15;
constexpr std::size_t kLongDatePatternRoom = 31;

// Reads section "Intl" of WIN.INI into a settings value (ReadIntlSettings stores it).
IntlSettings ReadIntlSettingsFromProfile();

// A date picture ("M/d/yy", "dddd, MMMM d, yyyy", quotes for literal text) as a directive pattern
// of at most room characters.
std::string ConvertDatePicture(std::string_view picture, std::size_t room);

// The time pattern from iTLZero and sTime: "%[l]H" or "%[l]h", separator, "%ln", and with seconds
// separator and "%ls" again; an empty sTime ends the pattern after the hour.
std::string BuildTimePicture(bool withSeconds, bool clock24);

}  // namespace zelp
