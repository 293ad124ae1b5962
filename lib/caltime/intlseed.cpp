// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/intlseed.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "caltime/intlsettings.h"
#include "platform/asciicase.h"
#include "platform/profile.h"

namespace zelp {

namespace {

// One piece of a strftime format: a conversion letter (with "-": no padding) or literal text.
struct FormatToken {
  // '\0' marks a literal piece; otherwise literal stays empty.
  char conversion = '\0';
  bool noPad = false;
  std::string literal;
};

// Composite conversions written out; %r takes the locale's 12-hour layout.
std::string ExpandComposite(char c, const LocaleTimeFormats& f) {
  switch (c) {
    case 'D': return "%m/%d/%y";
    case 'F': return "%Y-%m-%d";
    case 'T': return "%H:%M:%S";
    case 'R': return "%H:%M";
    case 'r': return f.timeFormatAmPm.empty() ? "%I:%M:%S %p" : f.timeFormatAmPm;
    // Empty tells Tokenize that the letter is not a composite.
    default: return std::string();
  }
}

// Splits a strftime format into tokens appended to out, calling itself for composites so that
// their pieces land in place.
void Tokenize(std::string_view format, const LocaleTimeFormats& f, std::vector<FormatToken>& out,
              int depth = 0) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Neighbouring plain characters join one literal token. A "%" that ends the format counts as
    // plain text.
    if (format[i] != '%' || i + 1 >= format.size()) {
      if (out.empty() || out.back().conversion) out.emplace_back();
      out.back().literal += format[i];
      continue;
    }
    FormatToken t;
    // Steps over the "%" and any flags; only "-" has an effect, so "%-d" is day without padding.
    while (++i < format.size() &&
           std::string_view("-_0^#").find(format[i]) != std::string_view::npos) {
      if (format[i] == '-') t.noPad = true;
    }
    // Width digits and the E and O modifiers are dropped: "%Ey" reads as "%y".
    while (i < format.size() && (std::isdigit(static_cast<unsigned char>(format[i])) ||
                                 format[i] == 'E' || format[i] == 'O')) {
      ++i;
    }
    if (i >= format.size()) break;
    t.conversion = format[i];
    std::string composite = ExpandComposite(t.conversion, f);
    // A locale's 12-hour layout could itself contain %r. The depth limit ends that after two
    // expansions and keeps the letter as an ordinary conversion.
    if (!composite.empty() && depth < 2) {
      Tokenize(composite, f, out, depth + 1);
    } else if (t.conversion == '%') {
      out.push_back({'\0', false, "%"});
    } else {
      out.push_back(t);
    }
  }
}

bool IsPlainAscii(std::string_view s) {
  for (unsigned char c : s) {
    if (c < 0x20 || c > 0x7E) return false;
  }
  return true;
}

// Literal text in a date picture, quoted when it holds letters (which a picture would read).
std::optional<std::string> PictureLiteral(std::string_view text) {
  // No value means the text cannot be put in a picture, and SeedDate then gives up. " de " comes
  // back in quotes, "/" as it is.
  if (!IsPlainAscii(text) || text.find_first_of("'%") != std::string_view::npos)
    return std::nullopt;
  for (unsigned char c : text) {
    if (std::isalpha(c)) return "'" + std::string(text) + "'";
  }
  return std::string(text);
}

struct DatePictureRule {
  char conversion;
  const char* padded;
  const char* unpadded;
  char field;  // 'd', 'm', 'y' for the date order; 0 for names of the weekday
};

constexpr DatePictureRule kDateRules[] = {
    {'d', "dd", "d", 'd'},    {'e', "d", "d", 'd'},       {'m', "MM", "M", 'm'},
    {'y', "yy", "yy", 'y'},   {'Y', "yyyy", "yyyy", 'y'}, {'b', "MMM", "MMM", 'm'},
    {'h', "MMM", "MMM", 'm'}, {'B', "MMMM", "MMMM", 'm'}, {'a', "ddd", "ddd", 0},
    {'A', "dddd", "dddd", 0},
};

// Null for a conversion with no place in a date picture, such as an hour.
const DatePictureRule* FindDateRule(char c) {
  for (const DatePictureRule& rule : kDateRules) {
    if (rule.conversion == c) return &rule;
  }
  return nullptr;
}

// Long pictures by date order, with the month named in full.
std::string LongDatePicture(const std::string& order, const std::string& separator) {
  if (order == "mdy") return "dddd, MMMM d, yyyy";
  if (order == "dmy") return separator == "." ? "dddd, d. MMMM yyyy" : "dddd, d MMMM yyyy";
  return "dddd, yyyy MMMM d";
}

// Adds its keys only after every check has passed, so a format that cannot be expressed leaves no
// partial date settings. "%d.%m.%Y" gives the picture dd.MM.yyyy, order "dmy" and separator ".".
void SeedDate(const LocaleTimeFormats& f, std::vector<IntlSeedValue>& seed) {
  std::vector<FormatToken> tokens;
  Tokenize(f.dateFormat, f, tokens);
  std::string picture, order, separator;
  bool afterField = false;
  for (const FormatToken& t : tokens) {
    if (!t.conversion) {
      std::optional<std::string> literal = PictureLiteral(t.literal);
      if (!literal) return;
      picture += *literal;
      // Takes the first text that follows a day, month or year while the order is incomplete. In
      // "%a, %d/%m/%Y" the ", " follows a weekday and is passed over, so the separator is "/".
      if (afterField && separator.empty() && order.size() < 3) separator = t.literal;
      continue;
    }
    const DatePictureRule* rule = FindDateRule(t.conversion);
    if (!rule) return;
    picture += t.noPad ? rule->unpadded : rule->padded;
    // A field that appears twice counts once, at its first place.
    if (rule->field && order.find(rule->field) == std::string::npos) order += rule->field;
    afterField = rule->field != 0;
  }
  static constexpr std::string_view kOrders[] = {"mdy", "dmy", "ymd"};
  int iDate = -1;
  // The position in kOrders is the iDate value itself: "mdy" 0, "dmy" 1, "ymd" 2.
  for (int i = 0; i < 3; ++i) {
    if (order == kOrders[i]) iDate = i;
  }
  if (iDate < 0 || ConvertDatePicture(picture, kShortDatePatternRoom).empty()) return;
  seed.push_back({"iDate", std::to_string(iDate)});
  // Only a single character is stored: "%d. %m. %Y" has the separator ". ", so sDate is left out
  // while the picture keeps both characters.
  if (separator.size() == 1) seed.push_back({"sDate", separator});
  seed.push_back({"sShortDate", picture});
  seed.push_back({"sLongDate", LongDatePicture(order, separator)});
}

std::string Designator(const std::string& text, const char* fallback) {
  // Falls back when the locale's text is empty, too long or not printable ASCII.
  return !text.empty() && text.size() <= kDesignatorRoom && IsPlainAscii(text) ? text : fallback;
}

void SeedTime(const LocaleTimeFormats& f, std::vector<IntlSeedValue>& seed) {
  std::vector<FormatToken> tokens;
  Tokenize(f.timeFormat, f, tokens);
  // The first hour conversion decides everything and ends the search; a format without one adds no
  // time keys.
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    char c = tokens[i].conversion;
    if (c != 'H' && c != 'k' && c != 'I' && c != 'l') continue;
    bool clock24 = c == 'H' || c == 'k';
    // %k and %l pad with a space, so they count as having no leading zero, as does "%-H".
    bool leadingZero = (c == 'H' || c == 'I') && !tokens[i].noPad;
    seed.push_back({"iTime", clock24 ? "1" : "0"});
    seed.push_back({"iTLZero", leadingZero ? "1" : "0"});
    // sTime needs exactly one character between the hour and the minutes: ":" from "%H:%M:%S".
    // Otherwise the key is left out.
    if (i + 2 < tokens.size() && !tokens[i + 1].conversion && tokens[i + 1].literal.size() == 1 &&
        IsPlainAscii(tokens[i + 1].literal) && tokens[i + 2].conversion == 'M') {
      seed.push_back({"sTime", tokens[i + 1].literal});
    }
    if (!clock24) {
      seed.push_back({"s1159", Designator(f.am, "AM")});
      seed.push_back({"s2359", Designator(f.pm, "PM")});
    }
    return;
  }
}

bool IsPlainCLocale(std::string_view name) {
  // The prefix test takes in names such as "C.UTF-8".
  return name.empty() || name == "C" || name == "POSIX" || name.substr(0, 2) == "C.";
}

}  // namespace

std::vector<IntlSeedValue> IntlSeedFromLocale(const LocaleTimeFormats& formats) {
  std::vector<IntlSeedValue> seed;
  SeedDate(formats, seed);
  SeedTime(formats, seed);
  return seed;
}

std::optional<LocaleTimeFormats> UserLocaleTimeFormats() {
  std::string name;
  // The order is the POSIX precedence, and a variable set to the empty text counts as unset.
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      name = value;
      break;
    }
  }
  if (IsPlainCLocale(name)) return std::nullopt;
  locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
  if (!locale) return std::nullopt;
  // The strings are copied into f here because the pointers belong to the locale and may not be
  // used after freelocale.
  LocaleTimeFormats f{nl_langinfo_l(D_FMT, locale), nl_langinfo_l(T_FMT, locale),
                      nl_langinfo_l(T_FMT_AMPM, locale), nl_langinfo_l(AM_STR, locale),
                      nl_langinfo_l(PM_STR, locale)};
  freelocale(locale);
  return f;
}

// The section names of WIN.INI, NUL-separated; the buffer grows until the list fits.
std::string ProfileSectionNames() {
  for (int size = 1024;; size *= 4) {
    std::string names(static_cast<std::size_t>(size), '\0');
    // A null section asks for the list of section names instead of a value.
    int n = GetProfileString(nullptr, nullptr, "", names.data(), size);
    // A list that was cut short returns size - 2, so any smaller count is complete. Growth stops
    // at 4 MiB, where whatever was read is accepted.
    if (n < size - 2 || size >= (1 << 22)) return names.substr(0, n < 0 ? 0 : n);
  }
}

bool IntlSectionPresent() {
  std::string names = ProfileSectionNames();
  for (std::size_t at = 0; at < names.size();) {
    std::size_t end = names.find('\0', at);
    // The last name may lack its NUL, since the list was cut to the returned count.
    if (end == std::string::npos) end = names.size();
    if (EqualsNoCaseAscii(names.substr(at, end - at), "intl")) return true;
    at = end + 1;
  }
  return false;
}

bool SeedIntlSettings(const LocaleTimeFormats& formats) {
  // Tested here too because this function can be called directly: an existing section, even a
  // partial one, is left as it is.
  if (IntlSectionPresent()) return false;
  std::vector<std::pair<std::string, std::string>> keys;
  for (IntlSeedValue& v : IntlSeedFromLocale(formats))
    keys.emplace_back(std::move(v.key), std::move(v.value));
  // The whole section in one write: a key at a time would rewrite WIN.INI once per key, each
  // with its syncs, on the user's first start.
  return !keys.empty() && ReplacePrivateProfileSection("intl", keys, "WIN.INI");
}

bool SeedIntlSettingsFromLocale() {
  // Every start after the first finds the section: the locale is then not even looked up.
  if (IntlSectionPresent()) return false;
  std::optional<LocaleTimeFormats> formats = UserLocaleTimeFormats();
  // False when there is no usable locale, when no key could be derived or when the write fails.
  return formats && SeedIntlSettings(*formats);
}

}  // namespace zelp
