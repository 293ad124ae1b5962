// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Dial-string rules: a number from any source becomes the text that follows the dial command (own
// area code stripped, dialing / long-distance / international prefixes and suffix added), and
// letters become keypad digits when dialing, under the dialing part of the user's Modem Settings
// (ModemSettings holds it). Every path that dials composes here. The number's part of the dial
// string holds dial characters only (see DialNumber); a number with anything else is refused with
// the reason. The user's own prefix and suffix go in as set.
#pragma once

#include <string>

#include "foundation/mstring.h"

namespace zelp {

// The longest dial string the modem is sent after its dial command (the port's longest write),
// and the longest the Dial dialog's field shows.
inline constexpr int kLongestModemDialString = 256;
inline constexpr int kLongestShownDialString = 1023;

// The settings the rules use, with their defaults: "Prefix", "LongDistance", "AreaCode", "Suffix"
// empty, "International" "0", "EnableDialAlpha" Yes; and the user's own country calling code,
// digits only ("CountryCode" of section "ZELP Dialer"; empty makes every "+" number one of another
// country).
struct DialStringSettings {
  MString prefix;
  MString longDistance;
  MString international{"0"};
  MString areaCode;
  MString suffix;
  bool enableDialAlpha = true;
  std::string ownCountryCode;
};

// A composed dial string: the text the Dial dialog's field shows (letters as the user wrote them)
// and the text the modem is sent while the field still shows it (separators gone, letters as
// keypad digits when "EnableDialAlpha" is on, a link's wait "W" kept as the wait).
struct DialComposition {
  MString shown;
  MString modem;
  std::string problem;   // why it is refused, in words for the user
  bool tooLong = false;  // the problem is the modem's limit (kLongestModemDialString)
  bool refused = false;  // the number is not dialled: shown and modem are empty
};

// An empty number gives ""; "=..." gives the rest with nothing added; a "tel:" or "callto:" link
// is read as its number; "+" and a country code go behind the long-distance prefix (own country,
// another area) or the international prefix (another country), and a number of the own country
// and area is dialled as a local one. Otherwise the own area code is stripped (and then the
// number is local: no long-distance prefix), the prefix and long-distance prefix go in front
// when needed (an extension does not count towards "longer than 8 characters"), an extension
// follows after the pause ",", and the suffix goes at the end unless already there.
DialComposition ComposeDial(const DialStringSettings& settings, const MString& number);
// Why a dial string over kLongestModemDialString is refused, in words for the user.
std::string TooLongText();
// ComposeDial's shown text ("" for a refused number).
MString ComposeDialString(const DialStringSettings& settings, const MString& number);

// Removes the first occurrence of areaCode when it starts before the last 9 characters, then the
// first "()", turns the first "--" into "-" and drops one leading "-"; else number unchanged.
MString StripOwnAreaCode(const MString& number, const MString& areaCode);

// The telephone-keypad digit of a letter (either case); Q, Z and non-letters are returned as is.
char KeypadDigitOf(char ch);
// Every letter of dialString to its keypad digit, unconditionally.
void ConvertLettersToDigits(MString& dialString);

}  // namespace zelp
