// Telephone links: what a "tel:" URI (RFC 3966), an older "callto:" link or a number typed on
// the command line asks to dial, and the dial text it becomes under the user's settings. The
// parser is strict: anything it hands on is digits, "*", "#" and the Hayes pause "," only, so no
// text of a link can ever reach the modem as a command or a dial modifier of its own. Every
// refusal says why, in words for the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "foundation/mstring.h"

namespace zelp {

// The longest dial text a link may give: the Dial dialog's dial string field holds 255.
constexpr std::size_t kLongestLinkDialText = 255;

struct PhoneLink {
  bool global = false;    // written as "+" and a country code
  std::string digits;     // digits, "*" and "#" (a global number: country code first, no "+")
  std::string extension;  // the digits of ";ext=", "" without one
};

struct PhoneLinkParse {
  std::optional<PhoneLink> link;
  std::string problem;  // why it was refused, when link is empty
};

// "tel:" or "callto:" (either in any case, "//" after the colon allowed): the number is
// percent-decoded, the visual separators "-", ".", "(", ")" and blanks are removed, letters with
// a keypad key become its digit, ";ext=" is kept, every other parameter is ignored.
PhoneLinkParse ParsePhoneLink(std::string_view uri);
// A number given without a scheme, under the same rules as a link's number.
PhoneLinkParse ParsePhoneNumber(std::string_view number);
// True for a text that names a URI scheme ("word:..."), so a command line can tell a link from
// a number.
bool LooksLikeUri(std::string_view text);

// What turns a global number into a dial text: the user's own country code and the "Modem
// Settings" prefixes. An empty own country code makes every global number international.
struct LinkDialSettings {
  std::string ownCountryCode;
  MString longDistance;
  MString international{"0"};
  MString areaCode;
};

// "CountryCode" of section "ZELP Dialer" (default: the country calling code of the user's
// telephone locale, LC_TELEPHONE), and "LongDistance", "International", "AreaCode" of "Modem
// Settings", read now.
LinkDialSettings ReadLinkDialSettings(const MString& settingsFile);

struct LinkDialText {
  std::optional<MString> text;
  std::string problem;
};

// The number to hand the Dial dialog, which then applies the dial-string rules to it as to any
// number the user typed. A global number in the user's own country becomes its national number:
// as it is when it holds the own area code (the rules drop that code), else behind the
// long-distance prefix; a global number of any other country goes behind the international
// prefix. An extension follows after ",". Refused when the text would exceed 255 characters or
// an international number is asked for without an international prefix.
LinkDialText DialTextForLink(const PhoneLink& link, const LinkDialSettings& settings);

}  // namespace zelp
