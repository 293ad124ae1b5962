#include "dialer/modem/phonelink.h"

#include <array>

#include "dialer/modem/dialstring.h"
#include "platform/asciicase.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {
namespace {

constexpr std::array kLinkSchemes = {std::string_view("tel"), std::string_view("callto")};
constexpr char kExtensionPause = ',';

std::string ProblemText(unsigned id) {
  return std::string(MString(MStringId{static_cast<uint16_t>(id)}).View());
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsAsciiLetter(char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }
bool IsControl(unsigned char ch) { return ch < 0x20 || ch == 0x7F; }
bool IsVisualSeparator(char ch) {
  return ch == '-' || ch == '.' || ch == '(' || ch == ')' || ch == ' ';
}

int HexValue(char ch) {
  if (IsDigit(ch)) return ch - '0';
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
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded.push_back(static_cast<char>(high * 16 + low));
    i += 2;
  }
  return decoded;
}

bool HasControl(std::string_view text) {
  for (char ch : text)
    if (IsControl(static_cast<unsigned char>(ch))) return true;
  return false;
}

// The dialable characters of a decoded number: separators dropped, keypad letters as digits.
// Returns the reason when a character has no place in a telephone number.
std::string DialableCharacters(std::string_view text, bool global, std::string& digits) {
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    if (IsVisualSeparator(ch)) continue;
    if (IsDigit(ch)) {
      digits.push_back(ch);
    } else if (ch == '*' || ch == '#') {
      if (global) return ProblemText(IDS_LINKGLOBALDIGITSONLY);
      digits.push_back(ch);
    } else if (IsAsciiLetter(ch) && KeypadDigitOf(ch) != ch) {
      digits.push_back(KeypadDigitOf(ch));
    } else if (IsControl(byte)) {
      return ProblemText(IDS_LINKCONTROL);
    } else if (IsAsciiLetter(ch)) {
      return FormatMessageText(ProblemText(IDS_LINKLETTERNOKEY), {std::string_view(&ch, 1)});
    } else if (ch == '+') {
      return ProblemText(IDS_LINKPLUSINSIDE);
    } else {
      return ProblemText(IDS_LINKNOTKEYPAD);
    }
    if (digits.size() > kLongestLinkDialText) return ProblemText(IDS_LINKTOOLONG);
  }
  return {};
}

PhoneLinkParse Refuse(std::string problem) { return {std::nullopt, std::move(problem)}; }

PhoneLinkParse ParseDecodedNumber(std::string_view number) {
  PhoneLink link;
  link.global = !number.empty() && number.front() == '+';
  if (link.global) number.remove_prefix(1);
  if (std::string problem = DialableCharacters(number, link.global, link.digits); !problem.empty())
    return Refuse(std::move(problem));
  if (link.digits.empty()) return Refuse(ProblemText(IDS_LINKNONUMBER));
  if (link.global && link.digits.front() == '0') return Refuse(ProblemText(IDS_LINKCOUNTRYZERO));
  return {std::move(link), {}};
}

// One ";name=value" parameter of a link; only "ext" is used.
std::string ApplyParameter(std::string_view parameter, PhoneLink& link) {
  const std::size_t equals = parameter.find('=');
  std::optional<std::string> name = PercentDecode(parameter.substr(0, equals));
  std::optional<std::string> value = PercentDecode(
      equals == std::string_view::npos ? std::string_view() : parameter.substr(equals + 1));
  if (!name || !value) return ProblemText(IDS_LINKBADPERCENT);
  if (HasControl(*name) || HasControl(*value)) return ProblemText(IDS_LINKCONTROL);
  if (!EqualsNoCaseAscii(*name, "ext")) return {};  // phone-context, isub and the like: not dialled
  std::string extension;
  if (std::string problem = DialableCharacters(*value, false, extension); !problem.empty())
    return FormatMessageText(ProblemText(IDS_LINKBADEXTENSION), {problem});
  link.extension = std::move(extension);
  return {};
}

}  // namespace

bool LooksLikeUri(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiLetter(text.front())) return false;
  for (char ch : text.substr(0, colon))
    if (!IsAsciiLetter(ch) && !IsDigit(ch) && ch != '+' && ch != '-' && ch != '.') return false;
  return true;
}

PhoneLinkParse ParsePhoneLink(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  const std::string_view scheme = colon == std::string_view::npos ? std::string_view()
                                                                  : uri.substr(0, colon);
  bool known = false;
  for (std::string_view linkScheme : kLinkSchemes)
    known = known || EqualsNoCaseAscii(scheme, linkScheme);
  if (!known) return Refuse(ProblemText(IDS_LINKNOTTEL));
  std::string_view rest = uri.substr(colon + 1);
  if (rest.substr(0, 2) == "//") rest.remove_prefix(2);

  const std::size_t semicolon = rest.find(';');
  std::optional<std::string> number = PercentDecode(rest.substr(0, semicolon));
  if (!number) return Refuse(ProblemText(IDS_LINKBADPERCENT));
  PhoneLinkParse parsed = ParseDecodedNumber(*number);
  if (!parsed.link) return parsed;
  std::string_view parameters = semicolon == std::string_view::npos ? std::string_view()
                                                                    : rest.substr(semicolon + 1);
  while (!parameters.empty()) {
    const std::size_t next = parameters.find(';');
    if (std::string problem = ApplyParameter(parameters.substr(0, next), *parsed.link);
        !problem.empty())
      return Refuse(std::move(problem));
    parameters = next == std::string_view::npos ? std::string_view() : parameters.substr(next + 1);
  }
  return parsed;
}

PhoneLinkParse ParsePhoneNumber(std::string_view number) { return ParseDecodedNumber(number); }

LinkDialSettings MakeLinkDialSettings(const DialStringSettings& dial,
                                      std::string_view countryCode) {
  LinkDialSettings settings;
  settings.dial = dial;
  for (char ch : countryCode)
    if (IsDigit(ch)) settings.ownCountryCode.push_back(ch);
  return settings;
}

LinkDialText DialTextForLink(const PhoneLink& link, const LinkDialSettings& settings) {
  const DialStringSettings& dial = settings.dial;
  const std::string& own = settings.ownCountryCode;
  const MString extension =
      link.extension.empty() ? MString() : MString(kExtensionPause, 1) + MString(link.extension);
  MString text;
  if (!link.global) {
    text = MString(link.digits) + extension;
  } else if (!own.empty() && link.digits.size() > own.size() && link.digits.starts_with(own)) {
    const MString national(std::string_view(link.digits).substr(own.size()));
    if (StripOwnAreaCode(national, dial.areaCode) != national) {
      text = national + extension;  // the rules drop the area code and dial it locally
    } else {
      DialStringSettings noAreaCode = dial;
      noAreaCode.areaCode = MString();
      text = "=" + ComposeDialString(noAreaCode, dial.longDistance + national + extension);
    }
  } else {
    if (dial.international.IsEmpty()) {
      return {std::nullopt, ProblemText(IDS_LINKNOINTERNATIONAL)};
    }
    DialStringSettings noAreaCode = dial;
    noAreaCode.areaCode = MString();
    text =
        "=" + ComposeDialString(noAreaCode, dial.international + MString(link.digits) + extension);
  }
  const bool literal = text.GetLength() > 0 && text.GetText()[0] == '=';
  if (static_cast<std::size_t>(text.GetLength() - (literal ? 1 : 0)) > kLongestLinkDialText)
    return {std::nullopt, ProblemText(IDS_LINKTOOLONG)};
  return {std::move(text), {}};
}

}  // namespace zelp
