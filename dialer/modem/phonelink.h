// Telephone links: what a "tel:" URI (RFC 3966), an older "callto:" link or a number typed on
// the command line asks to dial, and the dial text it becomes under the user's settings. The
// parser is strict: anything it hands on is digits, "*", "#" and the Hayes pause "," only, so no
// text of a link can ever reach the modem as a command or a dial modifier of its own. Every
// refusal says why, in words for the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dialer/modem/dialstring.h"
#include "foundation/mstring.h"

namespace zelp {

// The longest dial text a link may give, 255 characters: as long as a number the phone list
// keeps, well within the 1023 the Dial dialog's dial string field holds.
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
// Settings" dialing rules. An empty own country code makes every global number international.
struct LinkDialSettings {
  std::string ownCountryCode;
  DialStringSettings dial;
};

// The dialing rules and the user's own country code as typed ("+1" and "1" alike: only its
// digits count).
LinkDialSettings MakeLinkDialSettings(const DialStringSettings& dial, std::string_view countryCode);

struct LinkDialText {
  std::optional<MString> text;
  std::string problem;
};

// The number to hand the Dial dialog. A number without a country code, and a global number of
// the user's own country that holds the own area code (as its national number), go through the
// dial-string rules there as any number the user typed. Any other global number is dialled as
// composed here: its national number behind the long-distance prefix (own country) or the whole
// number behind the international prefix, with the dialing prefix and suffix but never the area
// code rule, whose plain substring search would cut digits out of it; it is handed on as a
// literal "=" number. An extension follows after ",". Refused when the dial string would exceed
// 255 characters or an international number is asked for without an international prefix.
LinkDialText DialTextForLink(const PhoneLink& link, const LinkDialSettings& settings);

}  // namespace zelp
