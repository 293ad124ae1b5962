// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Telephone links: what a "tel:" URI (RFC 3966) or an older "callto:" link asks to dial. The
// parser is strict: anything it hands on is digits, "*", "#",
// the Hayes pause "," and the wait "W" of a pause mark only, so no text of a link can ever reach
// the modem as a command or a dial modifier of its own. Every refusal says why, in words for the
// user. The dial-string rules (ComposeDial) turn what it found into the dial string.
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
  // From the first pause mark on, as the modem dials it: "p" as the pause ",", "w" as the wait
  // for a dial tone "W" ("555-1234w22p33" gives "W22,33"); "" without one.
  std::string marks;
};

struct PhoneLinkParse {
  std::optional<PhoneLink> link;
  std::string problem;  // why it was refused, when link is empty
};

// "tel:" or "callto:" (either in any case, "//" after the colon allowed): the number is
// percent-decoded, the visual separators "-", ".", "(", ")" and blanks are removed, letters with
// a keypad key become its digit, pause marks and ";ext=" are kept, every other parameter is
// ignored.
PhoneLinkParse ParsePhoneLink(std::string_view uri);
// True for a text that starts with "tel:" or "callto:", in any case.
bool IsPhoneLink(std::string_view text);
// True for a text that starts with "sip:" or "sips:" (in any case, blanks around it allowed): a
// SIP address, dialled as it is on the SIP line and never on the modem.
bool IsSipAddress(std::string_view text);
// True for a text that names a URI scheme ("word:..."), so a command line can tell a link from
// a number.
bool LooksLikeUri(std::string_view text);

}  // namespace zelp
