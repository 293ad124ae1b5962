// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Text from outside (a modem's caller ID, a link, a number handed over) made safe to show in a
// box, a notification or on a terminal: read as the program reads every text (UTF-8, or
// Windows-1252 where it is not valid UTF-8), given back as UTF-8 with every control character as
// '?'. Qt-free, so the dialing rules' messages and the desktop's widgets clean text alike.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

// Windows-1252's character for byte (Latin-1 with the curly quotes, dashes and euro sign in
// 0x80-0x9F; the five bytes it leaves undefined stay their C1 codes).
char32_t Windows1252Character(unsigned char byte);

bool IsValidUtf8(std::string_view text);

// text as UTF-8 (decoded from Windows-1252 when it is not valid UTF-8), with every C0, DEL and
// C1 control character (ESC, BEL, NUL, CSI) as '?'.
std::string DisplayableUtf8(std::string_view text);

}  // namespace zelp
