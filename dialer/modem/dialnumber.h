// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DialNumber: a telephone number as any source hands it to the Dial dialog (the phone list, the
// number field, a selection, the clipboard, another program, a caller's number, a "tel:" link),
// read into the parts the dial-string rules compose, or refused with the reason. What it lets
// through holds dial characters only: digits, "*", "#", the pause ",", "W", "@", "!", "A"-"D"
// while letters stay letters, letters the keypad turns into digits, and the visual separators
// the modem is never sent. Nothing of it can reach a modem as a command.
#pragma once

#include <string>
#include <string_view>

#include "foundation/mstring.h"

namespace zelp {

struct DialNumber {
  enum class Form {
    kEmpty,    // nothing to dial
    kLiteral,  // "=...": dialled as written, no rule applies
    kLocal,    // as the user writes a number: the own-area-code and prefix rules apply
    kGlobal,   // "+" and a country code
  };
  Form form = Form::kEmpty;
  // kLiteral: the text after "="; kLocal: the number as written, without its extension (blanks
  // around it trimmed); kGlobal: country code and national number, digits only.
  MString main;
  // What follows the number, as the modem dials it: ",42" for an extension ("ext. 42", "x42",
  // "#42", a link's ";ext=42"), a link's pause marks ("W22,33"); "" without.
  MString tail;
  bool refused = false;  // the text cannot be dialled: every other part is empty
  std::string problem;   // why, in words for the user
};

// lettersToDigits: letters are dialled as their keypad digits ("EnableDialAlpha"); when off, only
// "A"-"D" (tones of their own) and "W" (the wait for a dial tone) may stand in a number. A number
// written with the user's own dialing prefix at its start or suffix at its end (as a dial string
// the dialer composed is, in the call log) keeps them as they are: they are the user's settings.
DialNumber ReadDialNumber(std::string_view text, bool lettersToDigits,
                          std::string_view ownPrefix = {}, std::string_view ownSuffix = {});

// The characters of text as the modem dials them: the visual separators dropped, letters as
// their keypad digits when lettersToDigits, else in capitals.
MString DialCharacters(std::string_view text, bool lettersToDigits);

// A number as a message may show it: as DisplayableUtf8 shows outside text (UTF-8, control
// characters as "?"), cut at a character boundary with "..." after 200 bytes, so the box stays
// on the screen.
std::string ShownNumber(std::string_view text);

}  // namespace zelp
