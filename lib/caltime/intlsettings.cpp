// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/intlsettings.h"

#include <array>
#include <string_view>

#include "platform/profile.h"

namespace zelp {

namespace {

// Turns the locale keys of the profile into an IntlSettings value, translating Windows-style date
// pictures and the time keys into percent directives. ReadIntlSettingsFromProfile drives the work:
// it reads the clock choice first, because the designator defaults and the hour directive depend
// on it, then passes both date pictures through ConvertDatePicture and lets BuildTimePicture fetch
// its own keys. No state is kept here between calls.
constexpr const char* kIntl = "Intl";

// size counts the terminating NUL, so at most size - 1 characters come back, and it must not
// exceed the 64 bytes of buffer. The clamps keep the returned count within that range.
std::string ProfileString(const char* key, const char* defaultValue, int size) {
  std::array<char, 64> buffer{};
  int n = GetProfileString(kIntl, key, defaultValue, buffer.data(), size);
  if (n < 0) n = 0;
  if (n > size - 1) n = size - 1;
  return std::string(buffer.data(), static_cast<std::size_t>(n));
}

// The directive a run of picture letters becomes: '\0' for none (GG), else the letter.
struct PictureRun {
  char letter;
  bool isLong;
  char directive;
};

// A run of "dd" gives %ld, "ddd" %W and "dddd" %lW; "yy" stays the short %y, and it takes four
// letters to make %ly.
PictureRun ClassifyRun(char letter, std::size_t n) {
  bool isLong = (n == 2 && letter != 'y') || n >= 4;
  switch (letter) {
    case 'M': return {letter, isLong, n >= 3 ? 'M' : 'm'};
    case 'd': return {letter, isLong, n >= 3 ? 'W' : 'd'};
    case 'w':
    case 'W': return {letter, isLong, 'W'};
    case 'y': return {letter, isLong, 'y'};
    case 'n': return {letter, isLong, 'j'};
    default: return {letter, isLong, n == 2 ? '\0' : 'J'};  // G
  }
}

bool IsPictureLetter(char c) {
  return std::string_view("MdywWGn").find(c) != std::string_view::npos;
}

}  // namespace

std::string ConvertDatePicture(std::string_view picture, std::size_t room) {
  std::string pattern;
  bool quoted = false;
  std::size_t i = 0;
  while (i < picture.size() && pattern.size() < room) {
    char c = picture[i];
    if (c == '\'') {
      quoted = !quoted;
      ++i;
      continue;
    }
    if (quoted || !IsPictureLetter(c)) {
      pattern += c;
      ++i;
      continue;
    }
    std::size_t n = 0;
    while (i < picture.size() && picture[i] == c) ++n, ++i;
    PictureRun run = ClassifyRun(c, n);
    if (run.directive == '\0') continue;
    std::size_t need = run.isLong ? 3 : 2;
    // The loop condition keeps the size below room, so the subtraction cannot wrap. Literal text
    // is cut at the limit, but a directive that does not fit discards the whole pattern.
    if (room - pattern.size() < need) return std::string();
    pattern += '%';
    if (run.isLong) pattern += 'l';
    pattern += run.directive;
  }
  return pattern;
}

std::string BuildTimePicture(bool withSeconds, bool clock24) {
  int leadingZero = GetProfileInt(kIntl, "iTLZero", 0);
  // Size 2 leaves one character of separator, so the longest result, such as "%lH:%ln:%ls", has 11
  // characters.
  std::string separator = ProfileString("sTime", ":", 2);
  std::string pattern = "%";
  if (leadingZero != 0) pattern += 'l';
  pattern += clock24 ? 'H' : 'h';
  if (separator.empty()) return pattern;
  pattern += separator + "%ln";
  if (withSeconds) pattern += separator + "%ls";
  return pattern;
}

IntlSettings ReadIntlSettingsFromProfile() {
  IntlSettings s;
  s.clock24 = GetProfileInt(kIntl, "iTime", 0);
  constexpr int kDesignatorBytes = kDesignatorRoom + 1;
  // A 24-hour clock has no designators unless the settings name some (a suffix such as "h").
  s.morning = ProfileString("s1159", s.clock24 ? "" : "AM", kDesignatorBytes);
  s.afternoon = ProfileString("s2359", s.clock24 ? "" : "PM", kDesignatorBytes);
  s.shortDate =
      ConvertDatePicture(ProfileString("sShortDate", "M/d/yy", 46), kShortDatePatternRoom);
  s.longDate = ConvertDatePicture(ProfileString("sLongDate", "dddd, MMMM d, yyyy", 46),
                                  kLongDatePatternRoom);
  s.shortTime = BuildTimePicture(false, s.clock24 != 0);
  s.longTime = BuildTimePicture(true, s.clock24 != 0);
  return s;
}

}  // namespace zelp
