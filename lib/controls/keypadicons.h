// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures of the dial keypad's keys, icons 101 to 112: the key's character in bold black
// with the keypad letters of 2 to 9 under it, drawn from a pixel alphabet (no font) on a
// transparent ground so only the centre of the icon is drawn. Each size (32 x 32, 64 x 64 on
// high-density screens) is painted the first time a key is drawn at it.
#pragma once

#include <QIcon>

namespace zelp {

constexpr int kFirstKeypadIcon = 101;  // "0"
constexpr int kLastKeypadIcon = 112;   // "#"

// The character an icon shows ('0' for 101, '1' .. '9' for 102 .. 110, '*' 111, '#' 112);
// 0 for another id.
char KeypadIconCharacter(int iconId);
// A null icon for an id outside 101..112.
QIcon KeypadIcon(int iconId);
// Registers them as the program's icon resources "#101" .. "#112" (again: harmless).
void RegisterKeypadIcons();

}  // namespace zelp
