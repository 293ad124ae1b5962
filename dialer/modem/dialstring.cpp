// The dial-string rules. Lengths and positions count every character of the number as written
// (blanks and punctuation included), which is what keeps "555-3121" from losing a "312".
#include "dialer/modem/dialstring.h"

#include "platform/asciicase.h"

namespace zelp {
namespace {

// A local number keeps its last 9 characters: an area code must start before them.
constexpr int kLocalNumberLength = 9;
// A number longer than this is a long-distance number.
constexpr int kLongestLocalNumber = 8;

bool BeginsWith(const MString& text, const MString& start) {
  return text.View().substr(0, start.GetLength()) == start.View();
}

bool EndsWith(const MString& text, const MString& end) {
  return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()) == end;
}

bool NeedsLongDistance(const DialStringSettings& settings, const MString& number) {
  return !settings.longDistance.IsEmpty() && number.GetLength() > kLongestLocalNumber &&
         (settings.international.IsEmpty() || !BeginsWith(number, settings.international)) &&
         !BeginsWith(number, settings.longDistance);
}

}  // namespace

MString ComposeDialString(const DialStringSettings& settings, const MString& number) {
  if (number.IsEmpty()) return MString();
  if (number.GetText()[0] == '=') return number.Mid(1);

  MString dialString;
  const MString local = StripOwnAreaCode(number, settings.areaCode);
  if (!local.IsEmpty()) {
    const bool prefixPresent = !settings.prefix.IsEmpty() && BeginsWith(local, settings.prefix);
    if (!prefixPresent) {
      dialString.Append(settings.prefix);
      if (NeedsLongDistance(settings, local)) dialString.Append(settings.longDistance);
    }
  }
  dialString.Append(local);
  if (!settings.suffix.IsEmpty() && !EndsWith(dialString, settings.suffix)) {
    dialString.Append(settings.suffix);
  }
  return dialString;
}

MString StripOwnAreaCode(const MString& number, const MString& areaCode) {
  if (number.IsEmpty() || areaCode.IsEmpty()) return number;
  const int found = number.Find(areaCode.View());
  if (found < 0 || found >= number.GetLength() - kLocalNumberLength) return number;

  MString result = number;
  result.ReplaceFirst(areaCode.View(), "");
  result.ReplaceFirst("()", "");
  result.ReplaceFirst("--", "-");
  if (!result.IsEmpty() && result.GetText()[0] == '-') result = result.Mid(1);
  return result;
}

char KeypadDigitOf(char ch) {
  // Indexed by letter - 'A'; '\0' marks Q and Z, which have no key.
  static constexpr char kKeypad[] = "22233344455566670778889990";
  char upper = AsciiUpper(ch);
  if (upper < 'A' || upper > 'Z') return ch;
  const char digit = kKeypad[upper - 'A'];
  return digit == '0' ? ch : digit;
}

void ConvertLettersToDigits(MString& dialString) {
  MString converted;
  for (const char ch : dialString.View()) converted.Append(KeypadDigitOf(ch));
  dialString = converted;
}

}  // namespace zelp
