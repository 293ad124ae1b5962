// Dial-string rules: a stored number becomes the text that follows the dial command (own area
// code stripped, dialing / long-distance prefixes and suffix added), and letters become keypad
// digits when dialing, under the dialing part of the user's Modem Settings (ModemSettings holds
// it). The rules never fail and never check characters: MModem drops control characters when it
// sends.
#pragma once

#include "foundation/mstring.h"

namespace zelp {

// The settings the rules use, with their defaults: "Prefix", "LongDistance", "AreaCode", "Suffix"
// empty, "International" "0", "EnableDialAlpha" Yes.
struct DialStringSettings {
  MString prefix;
  MString longDistance;
  MString international{"0"};
  MString areaCode;
  MString suffix;
  bool enableDialAlpha = true;
};

// An empty number gives ""; "=..." gives the rest unchanged; otherwise own area code stripped,
// prefix / long-distance prefix in front when needed, suffix at the end unless already there.
MString ComposeDialString(const DialStringSettings& settings, const MString& number);

// Removes the first occurrence of areaCode when it starts before the last 9 characters, then the
// first "()", turns the first "--" into "-" and drops one leading "-"; else number unchanged.
MString StripOwnAreaCode(const MString& number, const MString& areaCode);

// The telephone-keypad digit of a letter (either case); Q, Z and non-letters are returned as is.
char KeypadDigitOf(char ch);
// Every letter of dialString to its keypad digit, unconditionally.
void ConvertLettersToDigits(MString& dialString);

}  // namespace zelp
