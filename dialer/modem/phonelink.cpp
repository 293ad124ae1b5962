#include "dialer/modem/phonelink.h"

#include <langinfo.h>

#include <array>

#include "dialer/modem/dialstring.h"
#include "dialer/modem/modemsettings.h"
#include "foundation/inirecords.h"
#include "platform/asciicase.h"

namespace zelp {
namespace {

constexpr std::array kLinkSchemes = {std::string_view("tel"), std::string_view("callto")};
constexpr char kExtensionPause = ',';
constexpr char kDialerSection[] = "ZELP Dialer";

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
      if (global) return "A number with a country code holds only digits, not \"*\" or \"#\".";
      digits.push_back(ch);
    } else if (IsAsciiLetter(ch) && KeypadDigitOf(ch) != ch) {
      digits.push_back(KeypadDigitOf(ch));
    } else if (IsControl(byte)) {
      return "It holds control characters.";
    } else if (IsAsciiLetter(ch)) {
      return std::string("The letter ") + ch + " has no key on a telephone keypad.";
    } else if (ch == '+') {
      return "A \"+\" may only start the number, before the country code.";
    } else {
      return "It holds characters that a telephone keypad does not have.";
    }
    if (digits.size() > kLongestLinkDialText)
      return "The number is longer than the 255 characters a dial string can hold.";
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
  if (link.digits.empty()) return Refuse("It holds no telephone number.");
  if (link.global && link.digits.front() == '0')
    return Refuse(
        "A number that starts with \"+\" needs a country code, which never starts with 0.");
  return {std::move(link), {}};
}

// One ";name=value" parameter of a link; only "ext" is used.
std::string ApplyParameter(std::string_view parameter, PhoneLink& link) {
  const std::size_t equals = parameter.find('=');
  std::optional<std::string> name = PercentDecode(parameter.substr(0, equals));
  std::optional<std::string> value = PercentDecode(
      equals == std::string_view::npos ? std::string_view() : parameter.substr(equals + 1));
  if (!name || !value) return "It holds a \"%\" that is not followed by two hexadecimal digits.";
  if (HasControl(*name) || HasControl(*value)) return "It holds control characters.";
  if (!EqualsNoCaseAscii(*name, "ext")) return {};  // phone-context, isub and the like: not dialled
  std::string extension;
  if (std::string problem = DialableCharacters(*value, false, extension); !problem.empty())
    return "Its extension is not a number: " + problem;
  link.extension = std::move(extension);
  return {};
}

std::string LocaleCountryCode() {
  const char* code = nl_langinfo(_NL_TELEPHONE_INT_PREFIX);
  std::string digits;
  for (const char* ch = code; ch && *ch; ++ch)
    if (IsDigit(*ch)) digits.push_back(*ch);
  return digits;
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
  if (!known) return Refuse("It is not a telephone link (tel: or callto:).");
  std::string_view rest = uri.substr(colon + 1);
  if (rest.substr(0, 2) == "//") rest.remove_prefix(2);

  const std::size_t semicolon = rest.find(';');
  std::optional<std::string> number = PercentDecode(rest.substr(0, semicolon));
  if (!number) return Refuse("It holds a \"%\" that is not followed by two hexadecimal digits.");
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

LinkDialSettings ReadLinkDialSettings(const MString& settingsFile) {
  LinkDialSettings settings;
  settings.dial = ReadModemSettings(settingsFile).dialing;
  MIniString countryCode(settingsFile, kDialerSection, "CountryCode", MString(LocaleCountryCode()));
  for (char ch : countryCode.Get().View())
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
      return {std::nullopt,
              "Numbers in other countries need the international prefix: set it in Modem "
              "Settings."};
    }
    DialStringSettings noAreaCode = dial;
    noAreaCode.areaCode = MString();
    text =
        "=" + ComposeDialString(noAreaCode, dial.international + MString(link.digits) + extension);
  }
  const bool literal = text.GetLength() > 0 && text.GetText()[0] == '=';
  if (static_cast<std::size_t>(text.GetLength() - (literal ? 1 : 0)) > kLongestLinkDialText)
    return {std::nullopt, "The number is longer than the 255 characters a dial string can hold."};
  return {std::move(text), {}};
}

}  // namespace zelp
