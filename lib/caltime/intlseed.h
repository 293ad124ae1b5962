// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// [intl] settings for a ZELP root's WIN.INI that follow the user's locale (LC_TIME of the
// environment), so that dates and times look as the user is used to: date order and separator,
// 12- or 24-hour clock, leading zero, time separator, AM/PM texts. An [intl] section already in
// WIN.INI is never touched, and the C and POSIX locales seed nothing (the defaults apply there).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelp {

// What the locale says, as nl_langinfo gives it (D_FMT, T_FMT, T_FMT_AMPM, AM_STR, PM_STR).
struct LocaleTimeFormats {
  std::string dateFormat;
  std::string timeFormat;
  std::string timeFormatAmPm;
  std::string am;
  std::string pm;
};

struct IntlSeedValue {
  std::string key;
  std::string value;
  bool operator==(const IntlSeedValue&) const = default;
};

// The [intl] keys for those formats. A part the Windows settings cannot express (an unknown
// conversion, text outside ASCII, a date pattern too long for the library) is left out, so that
// its default applies.
std::vector<IntlSeedValue> IntlSeedFromLocale(const LocaleTimeFormats& formats);

// The environment's LC_TIME locale (LC_ALL, LC_TIME, LANG in that order); nothing for the C and
// POSIX locales and for a locale that is not installed.
std::optional<LocaleTimeFormats> UserLocaleTimeFormats();

// True when WIN.INI has a section "intl" (any case), even an empty one.
bool IntlSectionPresent();

// Writes the seed of formats into WIN.INI unless an [intl] section is there. True when it wrote.
bool SeedIntlSettings(const LocaleTimeFormats& formats);

// What the program calls at start-up, before the library's first acquisition.
bool SeedIntlSettingsFromLocale();

}  // namespace zelp
