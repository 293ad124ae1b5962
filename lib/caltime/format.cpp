// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/format.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "caltime/caltimeerror.h"
#include "caltime/timestrings.h"
#include "caltime/timestringstable.h"

namespace zelp {

namespace {

// Turns a date and time into text in one walk over a pattern: plain characters are copied, while
// each "%" is parsed by ReadDirective and carried out by Expand, which adds a name, a number or
// the text of a nested walk over a settings pattern. The text gathers in a string capped at the
// room given and reaches the caller's buffer only if the whole walk succeeds. Errors go to the
// hook where they are found and travel back as false. Format holds the strings table from before
// the walk until the text is copied.
constexpr std::string_view kHeiseiShiftJis = "\x95\xBD\x90\xAC";  // the two kanji of the era

struct Directive {
  char letter;
  bool isLong;
  bool ordinal;
};

// One walk over a pattern into text of at most room characters. The top-level walk reports an
// overflow; the walk of a date or time pattern inside %D or %T only stops, as its text is cut.
class PatternWalk {
 public:
  PatternWalk(const AbsTime& time, std::size_t room, bool topLevel, bool inDate, bool inTime)
      : time_(time), room_(room), topLevel_(topLevel), inDate_(inDate), inTime_(inTime) {}

  bool Run(const char* pattern);
  const std::string& Text() const { return text_; }

 private:
  bool Fail(int code, int32_t value) {
    ReportCalTimeError(code, value);
    return false;
  }
  // Cannot wrap below zero: Append cuts to this amount, and Run tests it before adding a plain
  // character.
  std::size_t RoomLeft() const { return room_ - text_.size(); }
  void Append(std::string_view s) { text_.append(s.substr(0, RoomLeft())); }
  bool Expand(const Directive& d);
  bool AppendName(unsigned index);
  bool AppendSubPattern(const std::string& pattern, bool date);
  void AppendNumber(long value, int minDigits, bool ordinal);
  void AppendDesignator(bool isLong);
  bool AppendZone();
  void AppendEra();

  const AbsTime& time_;
  std::size_t room_;
  bool topLevel_;
  bool inDate_;
  bool inTime_;
  std::string text_;
};

// Reads the prefixes and the letter after a "%"; false (error 10 reported) for a bad one.
bool ReadDirective(const char*& p, Directive& d) {
  d = {'\0', false, false};
  for (;; ++p) {
    char c = *p;
    // "l" must come before "o": "%lod" is a two-digit ordinal day, but in "%old" the "l" ends the
    // prefixes and becomes the directive letter, which Expand rejects.
    if (c == 'l' && !d.ordinal) {
      d.isLong = true;  // "l" twice counts once
    } else if (c == 'o' && !d.ordinal && !d.isLong) {
      d.ordinal = true;
    } else {
      break;
    }
  }
  d.letter = *p;
  if (d.letter == '\0') {  // a "%" ending the pattern
    ReportCalTimeError(kCalTimeBadDirective, 0);
    return false;
  }
  ++p;
  return true;
}

bool PatternWalk::Run(const char* p) {
  while (*p) {
    // Tested only while pattern remains, so an exact fit succeeds: with room for 5, "%lH:%ln"
    // gives "23:59", and one more ":" in the pattern is an overflow.
    if (RoomLeft() == 0) {
      if (topLevel_) return Fail(kCalTimeOverflow, static_cast<int32_t>(text_.size()));
      return true;
    }
    if (*p != '%') {
      text_ += *p++;
      continue;
    }
    ++p;
    Directive d;
    if (!ReadDirective(p, d) || !Expand(d)) return false;
  }
  return true;
}

const char* OrdinalSuffix(long value) {
  static constexpr const char* kSuffixes[] = {"st", "nd", "rd", "th"};
  long v = std::labs(value);
  // A tens digit of 1 leaves v above 3 and so "th": 12 and 111 stay whole, while 121 becomes 1 and
  // gets "st".
  if (v / 10 % 10 != 1) v %= 10;
  return (v >= 1 && v <= 3) ? kSuffixes[v - 1] : kSuffixes[3];
}

void PatternWalk::AppendNumber(long value, int minDigits, bool ordinal) {
  std::string digits = std::to_string(std::labs(value));
  if (digits.size() < static_cast<std::size_t>(minDigits)) {
    digits.insert(0, static_cast<std::size_t>(minDigits) - digits.size(), '0');
  }
  // The sign goes on after the padding, so -5 in two digits is "-05".
  std::string s = value < 0 ? "-" + digits : digits;
  if (ordinal) s += OrdinalSuffix(value);
  Append(s);
}

bool PatternWalk::AppendName(unsigned index) {
  std::optional<std::string_view> name = LockedTimeString(index);
  if (!name) return Fail(kCalTimeInternal, 0);
  Append(*name);
  return true;
}

bool PatternWalk::AppendSubPattern(const std::string& pattern, bool date) {
  // A settings pattern that names its own directive again would never end.
  if ((date && inDate_) || (!date && inTime_)) return Fail(kCalTimeAssertion, 0);
  // The inner walk gets just the room left, so its text always fits here. Both flags are passed
  // down: a date pattern may use %T, but a %D inside that time pattern is still refused.
  PatternWalk inner(time_, RoomLeft(), false, inDate_ || date, inTime_ || !date);
  if (!inner.Run(pattern.c_str())) return false;
  Append(inner.Text());
  return true;
}

void PatternWalk::AppendDesignator(bool isLong) {
  const IntlSettings& intl = CurrentIntlSettings();
  // Under the 24-hour clock the afternoon text serves at every hour, so 09:00 gets it too.
  const std::string& designator = (!intl.clock24 && time_.hour < 12) ? intl.morning
                                                                     : intl.afternoon;
  if (isLong && !designator.empty()) Append(" ");
  Append(designator);
}

bool PatternWalk::AppendZone() {
  int zone = time_.zone;
  // The zone counts hours west, so the table needs twelve names before the GMT entry and eleven
  // after it. The text form below turns the sign round: -13 gives "GMT+13".
  if (zone >= -12 && zone <= 11) return AppendName(kTimeStringZoneGmt + zone);
  // Beyond the table's names (only 13 hours east can be built): the plain offset.
  Append((zone < 0 ? "GMT+" : "GMT-") + std::to_string(std::abs(zone)));
  return true;
}

void PatternWalk::AppendEra() {
  // Whole double-byte characters only: half a kanji would be a stray lead byte.
  Append(kHeiseiShiftJis.substr(0, RoomLeft() / 2 * 2));
}

bool PatternWalk::Expand(const Directive& d) {
  const IntlSettings& intl = CurrentIntlSettings();
  const int digits = d.isLong ? 2 : 1;
  // An AbsTime left unset has month 0, which would index the entry before January.
  const bool validMonth = time_.month >= 1 && time_.month <= 12;
  switch (d.letter) {
    case '%': Append("%"); return true;
    case 'D': return AppendSubPattern(d.isLong ? intl.longDate : intl.shortDate, true);
    case 'T': return AppendSubPattern(d.isLong ? intl.longTime : intl.shortTime, false);
    case 'M':
      if (!validMonth) return Fail(kCalTimeInternal, 0);
      return AppendName((d.isLong ? kTimeStringMonth : kTimeStringMonthShort) + time_.month - 1);
    case 'W':
      return AppendName((d.isLong ? kTimeStringWeekday : kTimeStringWeekdayShort) +
                        time_.GetDayOfWeek());
    case 'Z': return AppendZone();
    case 'J': AppendEra(); return true;
    case 'p': AppendDesignator(d.isLong); return true;
    case 'y':
      if (d.isLong) {
        AppendNumber(time_.year, 4, d.ordinal);
      } else {
        AppendNumber(time_.year % 100, 2, false);
        if (d.ordinal) Append(OrdinalSuffix(time_.year));
      }
      return true;
    case 'H': AppendNumber(time_.hour, digits, d.ordinal); return true;
    case 'h':
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      AppendNumber(time_.hour % 12 == 0 ? 12 : time_.hour % 12, digits, d.ordinal);
      return true;
    case 'd': AppendNumber(time_.day, digits, d.ordinal); return true;
    case 'm': AppendNumber(time_.month, digits, d.ordinal); return true;
    case 'n': AppendNumber(time_.minute, digits, d.ordinal); return true;
    case 's': AppendNumber(time_.second, digits, d.ordinal); return true;
    // 1989 is year 1 of the era. Earlier years are not refused: 1988 gives 0 and 1983 gives -5.
    case 'j': AppendNumber(time_.year - 1988L, digits, d.ordinal); return true;
    case 'w': AppendNumber(time_.GetWeekOfYear(), digits, d.ordinal); return true;
    // The cast reports a byte above 127 as a positive value where char is signed.
    default: return Fail(kCalTimeBadDirective, static_cast<unsigned char>(d.letter));
  }
}

}  // namespace

int Format(const AbsTime& time, char* out, uint16_t size, const char* pattern) {
  if (!out || !pattern) {
    ReportCalTimeError(kCalTimeBadPointer, 0);
    return 0;
  }
  // With no room even for the NUL, out must not be touched.
  if (size == 0) return 0;
  // Emptied before anything can fail, so each later error leaves the empty text.
  out[0] = '\0';
  AcquireTimeStrings(true);
  int length = 0;
  if (TimeStringsLocked()) {
    // One character is held back for the NUL.
    PatternWalk walk(time, size - 1u, true, false, false);
    if (walk.Run(pattern)) {
      std::memcpy(out, walk.Text().data(), walk.Text().size());
      out[walk.Text().size()] = '\0';
      length = static_cast<int>(walk.Text().size());
    }
  }
  // Runs after a failed walk or a missing table as well, pairing with the acquire above.
  ReleaseTimeStrings();
  return length;
}

}  // namespace zelp
