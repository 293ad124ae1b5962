// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a number character by character: a character either has a place in a telephone number
// or the number is refused, naming the character. Links are read by the link parser, which
// knows their percent-escapes and parameters.
#include "dialer/modem/dialnumber.h"

#include <optional>

#include "dialer/modem/dialstring.h"
#include "dialer/modem/phonelink.h"
#include "platform/asciicase.h"
#include "platform/asciitext.h"
#include "platform/displayabletext.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

constexpr char kExtensionPause = ',';
constexpr std::size_t kLongestShownNumber = 200;

// Written between the digits for the eye; the modem is not sent them.
bool IsNumberSeparator(char ch) {
  return ch == ' ' || ch == '-' || ch == '.' || ch == '/' || ch == '(' || ch == ')';
}
// What a Hayes dial string takes besides digits: tones "*" and "#", the pause ",", the flash "!"
// and the wait for quiet "@". (";", "R", "S", "T", "P" and the like are not among them.)
bool IsDialSign(char ch) { return ch == '*' || ch == '#' || ch == ',' || ch == '!' || ch == '@'; }
// Letters that a modem dials as they are: the tones A-D and the wait for a dial tone.
bool IsModemLetter(char ch) {
  const char upper = AsciiUpper(ch);
  return (upper >= 'A' && upper <= 'D') || upper == 'W';
}

std::string Reason(unsigned id, std::string_view argument = {}) {
  return FormatMessageText(MString(MStringId(static_cast<uint16_t>(id))).View(), {argument});
}

DialNumber Refused(std::string problem) {
  DialNumber number;
  number.refused = true;
  number.problem = std::move(problem);
  return number;
}

// Why ch has no place in a number; nothing when it has one. Signs (",", "*" and the like) only
// where signs may stand.
std::optional<std::string> CharacterProblem(char ch, bool lettersToDigits, bool signs) {
  const auto byte = static_cast<unsigned char>(ch);
  if (IsAsciiDigit(ch) || IsNumberSeparator(ch)) return std::nullopt;
  if (IsAsciiControl(ch)) return Reason(IDS_LINKCONTROL);
  if (IsAsciiLetter(ch)) {
    if (KeypadDigitOf(ch) == ch) return Reason(IDS_LINKLETTERNOKEY, {&ch, 1});
    if (lettersToDigits || (signs && IsModemLetter(ch))) return std::nullopt;
    return Reason(IDS_REASONLETTEROFF, {&ch, 1});
  }
  if (ch == '+') return Reason(IDS_LINKPLUSINSIDE);
  if (IsDialSign(ch) && signs) return std::nullopt;
  if (ch == '*' || ch == '#') return Reason(IDS_LINKGLOBALDIGITSONLY);
  if (byte >= 0x80) return Reason(IDS_LINKNOTKEYPAD);
  return Reason(IDS_REASONCHARACTER, {&ch, 1});
}

std::optional<std::string> TextProblem(std::string_view text, bool lettersToDigits, bool signs) {
  bool digit = false;
  for (char ch : text) {
    if (std::optional<std::string> problem = CharacterProblem(ch, lettersToDigits, signs))
      return problem;
    digit = digit || IsAsciiDigit(ch) || IsAsciiLetter(ch) || IsDialSign(ch);
  }
  if (!digit) return Reason(IDS_LINKNONUMBER);
  return std::nullopt;
}

struct Extension {
  std::string_view number;  // before the mark, blanks and dashes at its end trimmed
  std::string digits;
};

// An extension at the end of a number: "ext", "ext.", "x" or "#" (any case, blanks around it
// allowed) and digits to the end, after a number with a digit in it. The mark must not end a
// word ("1-800-FEDEX 12" has none), and "#" must not end a code of "*" and "#" ("*31#5551234").
std::optional<Extension> FindExtension(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsAsciiDigit(text[end - 1])) --end;
  if (end == text.size()) return std::nullopt;
  Extension extension{{}, std::string(text.substr(end))};
  while (end > 0 && IsBlank(text[end - 1])) --end;
  std::string_view before = text.substr(0, end);
  bool hash = false;
  if (before.ends_with('#')) {
    hash = true;
    before.remove_suffix(1);
  } else if (before.size() >= 4 && EqualsNoCaseAscii(before.substr(before.size() - 4), "ext.")) {
    before.remove_suffix(4);
  } else if (before.size() >= 3 && EqualsNoCaseAscii(before.substr(before.size() - 3), "ext")) {
    before.remove_suffix(3);
  } else if (!before.empty() && AsciiLower(before.back()) == 'x') {
    before.remove_suffix(1);
  } else {
    return std::nullopt;
  }
  if (before.empty() || IsAsciiLetter(before.back())) return std::nullopt;
  if (hash && before.find_first_of("*#") != std::string_view::npos) return std::nullopt;
  while (!before.empty() && (IsBlank(before.back()) || before.back() == '-'))
    before.remove_suffix(1);
  if (before.find_first_of("0123456789") == std::string_view::npos) return std::nullopt;
  extension.number = before;
  return extension;
}

DialNumber FromLink(std::string_view text) {
  PhoneLinkParse parsed = ParsePhoneLink(text);
  if (!parsed.link) return Refused(std::move(parsed.problem));
  DialNumber number;
  number.form = parsed.link->global ? DialNumber::Form::kGlobal : DialNumber::Form::kLocal;
  number.main = MString(parsed.link->digits);
  number.tail = MString(parsed.link->marks);
  if (!parsed.link->extension.empty())
    number.tail += std::string(1, kExtensionPause) + parsed.link->extension;
  return number;
}

DialNumber FromGlobal(std::string_view text, bool lettersToDigits) {
  text.remove_prefix(1);  // the "+"
  std::optional<Extension> extension = FindExtension(text);
  const std::string_view written = extension ? extension->number : text;
  if (std::optional<std::string> problem = TextProblem(written, lettersToDigits, false))
    return Refused(std::move(*problem));
  DialNumber number;
  number.form = DialNumber::Form::kGlobal;
  number.main = DialCharacters(written, true);
  if (number.main.GetText()[0] == '0') return Refused(Reason(IDS_LINKCOUNTRYZERO));
  if (extension) number.tail = MString(std::string(1, kExtensionPause) + extension->digits);
  return number;
}

// The user's own prefix and suffix, where the number holds them, are not checked; the suffix
// stays part of the number as written, as the rules count it, unless an extension comes first.
DialNumber FromLocal(std::string_view text, bool lettersToDigits, std::string_view ownPrefix,
                     std::string_view ownSuffix, bool extensions = true) {
  std::string_view body = text;
  if (!ownSuffix.empty() && body.size() > ownSuffix.size() && body.ends_with(ownSuffix))
    body.remove_suffix(ownSuffix.size());
  std::optional<Extension> extension = extensions ? FindExtension(body) : std::nullopt;
  std::string_view written = extension ? extension->number : body;
  std::string_view checked = written;
  if (!ownPrefix.empty() && checked.size() > ownPrefix.size() && checked.starts_with(ownPrefix))
    checked.remove_prefix(ownPrefix.size());
  if (std::optional<std::string> problem = TextProblem(checked, lettersToDigits, true))
    return Refused(std::move(*problem));
  DialNumber number;
  number.form = DialNumber::Form::kLocal;
  number.main = MString(extension ? written : text);
  if (extension) number.tail = MString(std::string(1, kExtensionPause) + extension->digits);
  return number;
}

}  // namespace

DialNumber ReadDialNumber(std::string_view text, bool lettersToDigits, std::string_view ownPrefix,
                          std::string_view ownSuffix) {
  text = Trim(text, kAsciiBlanks);
  if (text.empty()) return {};
  if (IsPhoneLink(text)) return FromLink(text);
  if (text.front() == '=') {
    text.remove_prefix(1);
    DialNumber number;
    number.form = DialNumber::Form::kLiteral;
    if (text.empty()) return number;
    number = FromLocal(text, lettersToDigits, ownPrefix, ownSuffix, false);
    if (!number.refused) number.form = DialNumber::Form::kLiteral;
    return number;
  }
  if (text.front() == '+') return FromGlobal(text, lettersToDigits);
  return FromLocal(text, lettersToDigits, ownPrefix, ownSuffix);
}

MString DialCharacters(std::string_view text, bool lettersToDigits) {
  MString dialled;
  for (char ch : text) {
    if (IsNumberSeparator(ch)) continue;
    dialled += lettersToDigits ? KeypadDigitOf(ch) : AsciiUpper(ch);
  }
  return dialled;
}

std::string ShownNumber(std::string_view text) {
  std::string shown = DisplayableUtf8(text);
  if (shown.size() > kLongestShownNumber) {
    std::size_t cut = kLongestShownNumber;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown.resize(cut);
    shown += "...";
  }
  return shown;
}

}  // namespace zelp
