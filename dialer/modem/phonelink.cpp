// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/phonelink.h"

#include <array>

#include "dialer/modem/dialstring.h"
#include "foundation/mstring.h"
#include "platform/asciicase.h"
#include "platform/asciitext.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

constexpr std::array kLinkSchemes = {std::string_view("tel"), std::string_view("callto")};

bool IsVisualSeparator(char ch) {
  return ch == '-' || ch == '.' || ch == '(' || ch == ')' || ch == ' ';
}

int HexValue(char ch) {
  if (IsAsciiDigit(ch)) return ch - '0';
  ch = AsciiLower(ch);
  return (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : -1;
}

// "%XX" sequences decoded; nothing for a "%" without two hex digits after it.
std::optional<std::string> PercentDecode(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded.push_back(text[i]);
      continue;
    }
    // Both digits must lie inside the text: in "12%4" the "%" is at 2 and the size is 4, so 4 >= 4
    // refuses it before text[i + 2] is read.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "%4A" this is 4 * 16 + 10 = 74, the letter "J". Decoded bytes are not scanned again, so
    // "%2541" gives "%41" and no second decoding.
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return decoded;
}

bool HasControl(std::string_view text) {
  for (char ch : text)
    if (IsAsciiControl(ch)) return true;
  return false;
}

bool IsPauseMark(char ch) {
  ch = AsciiLower(ch);
  return ch == 'p' || ch == 'w';
}

// "p" and "w" right after a digit (or another mark), and not part of a word, are the pause and
// wait marks that phones and address books write into a number ("555-1234p22"), not the keypad
// letters P and W.
bool IsMarkAt(std::string_view text, std::size_t at, bool afterDigit) {
  const bool wordFollows = at + 1 < text.size() && IsAsciiLetter(text[at + 1]) &&
                           !IsPauseMark(text[at + 1]);
  return IsPauseMark(text[at]) && afterDigit && !wordFollows;
}

// The dialable characters of a decoded number: separators dropped, keypad letters as digits.
// With marks given, a pause mark and all after it go there as the modem dials them ("," and
// "W"). Returns the reason when a character has no place in a telephone number.
std::optional<std::string> DialableCharacters(std::string_view text, bool global,
                                              std::string& digits, std::string* marks = nullptr) {
  bool afterDigit = false;  // the last character kept was a digit, "*", "#" or a mark
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char ch = text[at];
    if (IsVisualSeparator(ch)) continue;
    const bool inMarks = marks && !marks->empty();
    std::string& out = inMarks ? *marks : digits;
    const bool mark = marks && IsMarkAt(text, at, afterDigit);
    if (mark) {
      marks->push_back(AsciiLower(ch) == 'p' ? ',' : 'W');
    } else if (IsAsciiDigit(ch)) {
      out.push_back(ch);
    } else if (ch == '*' || ch == '#') {
      if (global && !inMarks) return TableText(IDS_LINKGLOBALDIGITSONLY);
      out.push_back(ch);
    } else if (IsAsciiLetter(ch) && KeypadDigitOf(ch) != ch) {
      out.push_back(KeypadDigitOf(ch));
    } else if (IsAsciiControl(ch)) {
      return TableText(IDS_LINKCONTROL);
    } else if (IsAsciiLetter(ch)) {
      return FormatMessageText(TableText(IDS_LINKLETTERNOKEY), {std::string_view(&ch, 1)});
    } else if (ch == '+') {
      return TableText(IDS_LINKPLUSINSIDE);
    } else {
      return TableText(IDS_LINKNOTKEYPAD);
    }
    afterDigit = mark || !IsAsciiLetter(ch);
    if (digits.size() + (marks ? marks->size() : 0) > kLongestLinkDialText)
      return TableText(IDS_LINKTOOLONG);
  }
  return std::nullopt;
}

PhoneLinkParse Refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

PhoneLinkParse ParseDecodedNumber(std::string_view number) {
  PhoneLink link;
  link.global = !number.empty() && number.front() == '+';
  if (link.global) number.remove_prefix(1);
  if (std::optional<std::string> problem =
          DialableCharacters(number, link.global, link.digits, &link.marks))
    return Refuse(std::move(*problem));
  if (link.digits.empty()) return Refuse(TableText(IDS_LINKNONUMBER));
  if (link.global && link.digits.front() == '0') return Refuse(TableText(IDS_LINKCOUNTRYZERO));
  return {std::move(link), {}};
}

// One ";name=value" parameter of a link; only "ext" is used. Nothing when it is taken, else why
// not.
std::optional<std::string> ApplyParameter(std::string_view parameter, PhoneLink& link) {
  const std::size_t equals = parameter.find('=');
  std::optional<std::string> name = PercentDecode(parameter.substr(0, equals));
  std::optional<std::string> value = PercentDecode(
      equals == std::string_view::npos ? std::string_view() : parameter.substr(equals + 1));
  if (!name || !value) return TableText(IDS_LINKBADPERCENT);
  if (HasControl(*name) || HasControl(*value)) return TableText(IDS_LINKCONTROL);
  // phone-context, isub and the like: not dialled
  if (!EqualsNoCaseAscii(*name, "ext")) return std::nullopt;
  std::string extension;
  if (std::optional<std::string> problem = DialableCharacters(*value, false, extension))
    return FormatMessageText(TableText(IDS_LINKBADEXTENSION), {*problem});
  link.extension = std::move(extension);
  return std::nullopt;
}

}  // namespace

bool LooksLikeUri(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text.front())) return false;
  for (char ch : text.substr(0, colon))
    if (!IsAsciiLetter(ch) && !IsAsciiDigit(ch) && ch != '+' && ch != '-' && ch != '.')
      return false;
  return true;
}

bool IsSipAddress(std::string_view text) {
  text = Trim(text, kAsciiBlanks);
  return StartsWithNoCaseAscii(text, "sip:") || StartsWithNoCaseAscii(text, "sips:");
}

bool IsPhoneLink(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  for (std::string_view linkScheme : kLinkSchemes)
    if (EqualsNoCaseAscii(text.substr(0, colon), linkScheme)) return true;
  return false;
}

PhoneLinkParse ParsePhoneLink(std::string_view uri) {
  if (!IsPhoneLink(uri)) return Refuse(TableText(IDS_LINKNOTTEL));
  const std::size_t colon = uri.find(':');
  std::string_view rest = uri.substr(colon + 1);
  if (rest.substr(0, 2) == "//") rest.remove_prefix(2);

  const std::size_t semicolon = rest.find(';');
  std::optional<std::string> number = PercentDecode(rest.substr(0, semicolon));
  if (!number) return Refuse(TableText(IDS_LINKBADPERCENT));
  PhoneLinkParse parsed = ParseDecodedNumber(*number);
  if (!parsed.link) return parsed;
  std::string_view parameters = semicolon == std::string_view::npos ? std::string_view()
                                                                    : rest.substr(semicolon + 1);
  while (!parameters.empty()) {
    const std::size_t next = parameters.find(';');
    if (std::optional<std::string> problem =
            ApplyParameter(parameters.substr(0, next), *parsed.link))
      return Refuse(std::move(*problem));
    parameters = next == std::string_view::npos ? std::string_view() : parameters.substr(next + 1);
  }
  return parsed;
}

}  // namespace zelp
