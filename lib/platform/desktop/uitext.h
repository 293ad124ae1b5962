// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The one conversion between the program's texts (bytes, UTF-8 by preference) and Qt strings,
// used by every part of the user interface. Bytes that are not valid UTF-8 are read as
// Windows-1252, the code page old files, modems and other programs of the time wrote (Latin-1
// with the curly quotes, dashes and euro sign in 0x80-0x9F), so such text always shows, never
// as garbage marks.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zelp {

QString TextToQString(std::string_view text);
// nullptr reads as an empty text.
QString TextToQString(const char* text);
// Text from outside (a modem's caller ID, a link) for showing: DisplayableUtf8's text (decoded
// as TextToQString does, every control character, C0, DEL and C1, as '?'), so none reaches a
// notification, a label or a terminal raw.
QString DisplayableText(std::string_view text);
// Always UTF-8.
std::string QStringToText(const QString& text);
// At most maxBytes bytes of UTF-8: the text is cut before the first character that would not
// fit whole. For text from outside (a clipboard, a file) on its way into a bounded string.
std::string QStringToText(const QString& text, size_t maxBytes);

}  // namespace zelp
