// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial-string rules. Lengths and positions count every character of the number as written
// (blanks and punctuation included), which is what keeps "555-3121" from losing a "312".
#include "dialer/modem/dialstring.h"

#include <optional>

#include "dialer/modem/dialnumber.h"
#include "platform/asciicase.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

// A local number keeps its last 9 characters: an area code must start before them.
constexpr int kLocalNumberLength = 9;
// A number longer than this is a long-distance number.
constexpr int kLongestLocalNumber = 8;

// Comparing a clamped substr makes a text shorter than start simply unequal. An empty start
// matches every text, so callers test a setting for emptiness before asking.
bool BeginsWith(const MString& text, const MString& start) {
  return text.View().substr(0, start.GetLength()) == start.View();
}

bool EndsWith(const MString& text, const MString& end) {
  return text.GetLength() >= end.GetLength() && text.Right(end.GetLength()) == end;
}

std::string DigitsOf(std::string_view text) {
  std::string digits;
  for (char ch : text)
    if (ch >= '0' && ch <= '9') digits.push_back(ch);
  return digits;
}

// What text holds besides its dial characters: the separators around a prefix the user wrote.
MString SeparatorsOf(std::string_view text) {
  MString separators;
  for (char ch : text)
    if (DialCharacters(std::string_view(&ch, 1), false).IsEmpty()) separators += ch;
  return separators;
}

// Takes the number after its own area code is gone. With longDistance "1" and international "0",
// "212-555-3121" (12 characters) needs the prefix, while "555-3121" (8), "0044..." and "1-212-..."
// do not.
bool NeedsLongDistance(const DialStringSettings& settings, const MString& number) {
  return !settings.longDistance.IsEmpty() && number.GetLength() > kLongestLocalNumber &&
         (settings.international.IsEmpty() || !BeginsWith(number, settings.international)) &&
         !BeginsWith(number, settings.longDistance);
}

// The dial string as the field shows it and as the modem is sent it, built side by side.
class DialStringBuilder {
 public:
  explicit DialStringBuilder(bool lettersToDigits) : lettersToDigits_(lettersToDigits) {}
  // A setting of the user's (prefix, suffix, long-distance or international prefix), as set:
  // only its letters become digits, as they do in the whole field when dialing.
  void Setting(const MString& text) {
    shown_.Append(text);
    MString dialled = text;
    if (lettersToDigits_) ConvertLettersToDigits(dialled);
    modem_.Append(dialled);
  }
  // A part of the number, checked by ReadDialNumber: the separators are not sent.
  void Number(std::string_view text) {
    shown_.Append(text);
    modem_.Append(DialCharacters(text, lettersToDigits_));
  }
  // Already as the modem dials it.
  void Tail(const MString& text) {
    shown_.Append(text);
    modem_.Append(text);
  }
  const MString& Shown() const { return shown_; }
  DialComposition Done() { return {std::move(shown_), std::move(modem_), {}, false, false}; }

 private:
  bool lettersToDigits_;
  MString shown_;
  MString modem_;
};

void ComposeLocal(const DialStringSettings& settings, const DialNumber& number,
                  DialStringBuilder& out) {
  MString local = number.main;
  bool ownArea = false;
  const int found = settings.areaCode.IsEmpty() ? -1 : local.Find(settings.areaCode.View());
  if (found >= 0 && found < local.GetLength() - kLocalNumberLength) {
    ownArea = true;
    // A number in the user's own area is a local call: a long-distance prefix written before the
    // area code goes with it, and none is added.
    const MString before = local.Left(found);
    if (!settings.longDistance.IsEmpty() &&
        DialCharacters(before.View(), false) == DialCharacters(settings.longDistance.View(), false))
      local = DialCharacters(before.View(), false).IsEmpty()
                  ? local
                  : SeparatorsOf(before.View()) + local.Mid(found);
    local = StripOwnAreaCode(local, settings.areaCode);
    local.TrimLeft(' ');
  }
  if (!local.IsEmpty()) {
    const bool prefixPresent = !settings.prefix.IsEmpty() && BeginsWith(local, settings.prefix);
    if (!prefixPresent) {
      out.Setting(settings.prefix);
      if (!ownArea && NeedsLongDistance(settings, local)) out.Setting(settings.longDistance);
    }
  }
  out.Number(local.View());
  out.Tail(number.tail);
}

// Nothing when composed, else why not. The own area code is looked for at the start of the national
// number only: the plain search of the local rule would cut digits out of its middle.
std::optional<std::string> ComposeGlobal(const DialStringSettings& settings,
                                         const DialNumber& number, DialStringBuilder& out) {
  const std::string_view digits = number.main.View();
  const std::string& own = settings.ownCountryCode;
  if (!own.empty() && digits.size() > own.size() && digits.starts_with(own)) {
    const std::string_view national = digits.substr(own.size());
    const std::string area = DigitsOf(settings.areaCode.View());
    out.Setting(settings.prefix);
    if (!area.empty() && national.size() > area.size() && national.starts_with(area)) {
      out.Number(national.substr(area.size()));
    } else {
      out.Setting(settings.longDistance);
      out.Number(national);
    }
  } else {
    if (settings.international.IsEmpty()) return TableText(IDS_LINKNOINTERNATIONAL);
    out.Setting(settings.prefix);
    out.Setting(settings.international);
    out.Number(digits);
  }
  out.Tail(number.tail);
  return std::nullopt;
}

DialComposition Refusal(std::string problem, bool tooLong = false) {
  return {MString(), MString(), std::move(problem), tooLong, true};
}

}  // namespace

DialComposition ComposeDial(const DialStringSettings& settings, const MString& number) {
  const DialNumber read = ReadDialNumber(number.View(), settings.enableDialAlpha,
                                         settings.prefix.View(), settings.suffix.View());
  if (read.refused) return Refusal(read.problem);
  DialStringBuilder out(settings.enableDialAlpha);
  switch (read.form) {
    case DialNumber::Form::kEmpty: return {};
    case DialNumber::Form::kLiteral: out.Number(read.main.View()); break;
    case DialNumber::Form::kLocal: ComposeLocal(settings, read, out); break;
    case DialNumber::Form::kGlobal:
      if (std::optional<std::string> problem = ComposeGlobal(settings, read, out))
        return Refusal(std::move(*problem));
      break;
  }
  if (read.form != DialNumber::Form::kLiteral && !settings.suffix.IsEmpty() &&
      !EndsWith(out.Shown(), settings.suffix))
    out.Setting(settings.suffix);
  DialComposition composed = out.Done();
  if (composed.modem.GetLength() > kLongestModemDialString ||
      composed.shown.GetLength() > kLongestShownDialString)
    return Refusal(TooLongText(), true);
  return composed;
}

MString ComposeDialString(const DialStringSettings& settings, const MString& number) {
  return ComposeDial(settings, number).shown;
}

std::string TooLongText() {
  return FormatMessageText(MString(MStringId(IDS_REASONTOOLONG)).View(),
                           {std::to_string(kLongestModemDialString)});
}

MString StripOwnAreaCode(const MString& number, const MString& areaCode) {
  if (number.IsEmpty() || areaCode.IsEmpty()) return number;
  const int found = number.Find(areaCode.View());
  // In "212-555-3121" the limit is 12 - 9 = 3, so "212" at 0 is removed. In "555-3121" the limit
  // is -1, so no match there can qualify.
  if (found < 0 || found >= number.GetLength() - kLocalNumberLength) return number;

  MString result = number;
  // The later steps tidy what the removal leaves: "(212)555-3121" becomes "()555-3121", then
  // "555-3121"; "1-212-555-3121" becomes "1--555-3121", then "1-555-3121"; "212-555-3121" leaves a
  // leading "-", dropped last.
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
  // Returns ch rather than upper, so a letter without a key keeps its case.
  return digit == '0' ? ch : digit;
}

// One character in gives one out, so length and punctuation stay: "555-CALL" becomes "555-2255".
void ConvertLettersToDigits(MString& dialString) {
  MString converted;
  for (const char ch : dialString.View()) converted.Append(KeypadDigitOf(ch));
  dialString = converted;
}

}  // namespace zelp
