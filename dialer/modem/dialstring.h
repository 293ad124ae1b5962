// Dial-string rules: a stored number becomes the text that follows the dial command (own area
// code stripped, dialing / long-distance prefixes and suffix added), and letters become keypad
// digits when dialing. The forms taking a settings file read section "Modem Settings" afresh on
// every call, so a change applies to the next number; a missing key takes its default. The rules
// never fail and never check characters: MModem drops control characters when it sends.
#pragma once

#include "foundation/mstring.h"

namespace zelp {

inline constexpr char kModemSettingsSection[] = "Modem Settings";

// The keys the rules read, with their defaults: "Prefix", "LongDistance", "AreaCode", "Suffix"
// empty, "International" "0", "EnableDialAlpha" Yes.
struct DialStringSettings {
  MString prefix;
  MString longDistance;
  MString international{"0"};
  MString areaCode;
  MString suffix;
  bool enableDialAlpha = true;
};

DialStringSettings ReadDialStringSettings(const MString& settingsFile);
bool ReadEnableDialAlpha(const MString& settingsFile);

// An empty number gives ""; "=..." gives the rest unchanged; otherwise own area code stripped,
// prefix / long-distance prefix in front when needed, suffix at the end unless already there.
MString ComposeDialString(const MString& settingsFile, const MString& number);
MString ComposeDialString(const DialStringSettings& settings, const MString& number);

// Removes the first occurrence of areaCode when it starts before the last 9 characters, then the
// first "()", turns the first "--" into "-" and drops one leading "-"; else number unchanged.
MString StripOwnAreaCode(const MString& number, const MString& areaCode);

// The telephone-keypad digit of a letter (either case); Q, Z and non-letters are returned as is.
char KeypadDigitOf(char ch);
// Every letter of dialString to its keypad digit, unconditionally.
void ConvertLettersToDigits(MString& dialString);
// ConvertLettersToDigits when "EnableDialAlpha" is on in settingsFile (read now), else nothing.
void LettersToDigits(const MString& settingsFile, MString& dialString);

}  // namespace zelp
