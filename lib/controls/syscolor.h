// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// System colours (GetSysColor) and the program's cache of them (GetCachedSysColor). Colours are
// 32-bit RGB values laid out as 0x00BBGGRR. The cache keeps each colour from its first use until
// ClearSysColorCache, which the main window calls when the system colours change; a cached 0
// (black) counts as not read yet, so black colours are read again at every use.
#pragma once

#include <cstdint>
#include <functional>

namespace zelp {

using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint8_t r, uint8_t g, uint8_t b) {
  return ColorRef(r) | (ColorRef(g) << 8) | (ColorRef(b) << 16);
}
constexpr uint8_t RedOf(ColorRef c) { return c & 0xFF; }
constexpr uint8_t GreenOf(ColorRef c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(ColorRef c) { return (c >> 16) & 0xFF; }

enum SysColorIndex : int {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
};
constexpr int kSysColorCount = 21;

// The colour the desktop gives now: the application palette's where it has a matching role,
// the classic desktop's standard colour otherwise (and for every index without an application).
// 0 for an index outside 0..20.
ColorRef GetSysColor(int index);

// Through the cache; an index outside 0..20 is read directly, never cached.
ColorRef GetCachedSysColor(int index);
void ClearSysColorCache();

// Replaces where GetSysColor reads from (an empty function puts the desktop back). Tests use it to
// see when the cache reads.
void SetSysColorSource(std::function<ColorRef(int index)> source);

}  // namespace zelp
