// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/displayabletext.h"

namespace zelp {
namespace {

// Reads bytes as UTF-8 or Windows-1252 and writes them back as UTF-8 that is fit to show.
// DisplayableUtf8 first checks the whole text with IsValidUtf8, then takes one code point at a
// time, swaps control characters for '?' and encodes the result. This table gives the characters
// for bytes 0x80 to 0x9F, indexed by byte minus 0x80; other bytes equal their code point.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (code >> 12)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (code >> 18)));
    out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// The code point of the well-formed UTF-8 sequence at text[i] (shortest form, no surrogate,
// at most U+10FFFF), its length in *length; false when there is none.
bool DecodeUtf8(std::string_view text, std::size_t i, char32_t* code, std::size_t* length) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  std::size_t n = 0;
  char32_t value = 0;
  char32_t least = 0;
  if (lead < 0x80) {
    *code = lead;
    *length = 1;
    return true;
  }
  // Leads C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2, value = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3, value = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4, value = lead & 0x07, least = 0x10000;
  } else {
    return false;
  }
  // Checked before the loop, so byte(k) never reads past the end of text.
  if (text.size() - i < n) return false;
  // For E2 82 AC, value goes from 2 to 0x82 to 0x20AC, the euro sign.
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return false;
    value = (value << 6) | (byte(k) & 0x3F);
  }
  // E0 80 80 decodes to 0, below the least value 0x800 for three bytes, so it is refused as
  // overlong.
  if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
  *code = value;
  *length = n;
  return true;
}

}  // namespace

char32_t Windows1252Character(unsigned char byte) {
  return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : char32_t(byte);
}

bool IsValidUtf8(std::string_view text) {
  char32_t code = 0;
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); i += length) {
    if (!DecodeUtf8(text, i, &code, &length)) return false;
  }
  return true;
}

std::string DisplayableUtf8(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  // Decided once for the whole text: a single bad byte makes every byte read as Windows-1252.
  const bool utf8 = IsValidUtf8(text);
  char32_t code = 0;
  std::size_t length = 1;
  for (std::size_t i = 0; i < text.size(); i += length) {
    if (utf8) {
      // The result needs no check, as IsValidUtf8 has already walked these same sequences.
      DecodeUtf8(text, i, &code, &length);
    } else {
      code = Windows1252Character(static_cast<unsigned char>(text[i]));
      length = 1;
    }
    AppendUtf8(shown, IsControl(code) ? U'?' : code);
  }
  return shown;
}

}  // namespace zelp
