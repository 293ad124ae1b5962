// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/syscolor.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>
#include <optional>

namespace zelp {
namespace {

// Answers what colour a system colour index has now, and keeps the answers until it is told to
// drop them. A miss in the cache goes on to GetSysColor, which asks the installed source if there
// is one and the desktop table otherwise. In that table a row with a palette role reads the
// application's palette, and a row without one gives its standard colour. The source and the cache
// are shared by the whole program. Replacing the source leaves cached colours in place, so the
// cache must be cleared as well before the new ones show.
struct SysColorEntry {
  int index;
  std::optional<QPalette::ColorRole> role;  // where the application palette holds it
  QPalette::ColorGroup group;
  ColorRef standard;  // the classic desktop's colour
};

// DesktopSysColor finds a row by its position, not by its index field, so the rows must stay in
// the order 0 to 20: kSysColors[15] has to be the COLOR_BTNFACE row.
constexpr SysColorEntry kSysColors[kSysColorCount] = {
    {COLOR_SCROLLBAR, std::nullopt, QPalette::Active, Rgb(192, 192, 192)},
    {COLOR_BACKGROUND, std::nullopt, QPalette::Active, Rgb(0, 128, 128)},
    {COLOR_ACTIVECAPTION, std::nullopt, QPalette::Active, Rgb(0, 0, 128)},
    {COLOR_INACTIVECAPTION, std::nullopt, QPalette::Active, Rgb(255, 255, 255)},
    {COLOR_MENU, std::nullopt, QPalette::Active, Rgb(255, 255, 255)},
    {COLOR_WINDOW, QPalette::Base, QPalette::Active, Rgb(255, 255, 255)},
    {COLOR_WINDOWFRAME, QPalette::Shadow, QPalette::Active, Rgb(0, 0, 0)},
    {COLOR_MENUTEXT, std::nullopt, QPalette::Active, Rgb(0, 0, 0)},
    {COLOR_WINDOWTEXT, QPalette::Text, QPalette::Active, Rgb(0, 0, 0)},
    {COLOR_CAPTIONTEXT, std::nullopt, QPalette::Active, Rgb(255, 255, 255)},
    {COLOR_ACTIVEBORDER, std::nullopt, QPalette::Active, Rgb(192, 192, 192)},
    {COLOR_INACTIVEBORDER, std::nullopt, QPalette::Active, Rgb(192, 192, 192)},
    {COLOR_APPWORKSPACE, std::nullopt, QPalette::Active, Rgb(255, 255, 232)},
    {COLOR_HIGHLIGHT, QPalette::Highlight, QPalette::Active, Rgb(0, 0, 128)},
    {COLOR_HIGHLIGHTTEXT, QPalette::HighlightedText, QPalette::Active, Rgb(255, 255, 255)},
    {COLOR_BTNFACE, QPalette::Button, QPalette::Active, Rgb(192, 192, 192)},
    {COLOR_BTNSHADOW, QPalette::Dark, QPalette::Active, Rgb(128, 128, 128)},
    {COLOR_GRAYTEXT, QPalette::WindowText, QPalette::Disabled, Rgb(128, 128, 128)},
    {COLOR_BTNTEXT, QPalette::ButtonText, QPalette::Active, Rgb(0, 0, 0)},
    {COLOR_INACTIVECAPTIONTEXT, std::nullopt, QPalette::Active, Rgb(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, QPalette::Light, QPalette::Active, Rgb(255, 255, 255)},
};

ColorRef DesktopSysColor(int index) {
  const SysColorEntry& entry = kSysColors[index];
  if (!entry.role || !qGuiApp) return entry.standard;
  // The group matters for COLOR_GRAYTEXT, which takes the text colour of disabled widgets.
  QColor c = QGuiApplication::palette().color(entry.group, *entry.role);
  return Rgb(c.red(), c.green(), c.blue());
}

std::function<ColorRef(int)>& Source() {
  // Built at the first call, so it is ready even when another static object asks for a colour
  // during start-up.
  static std::function<ColorRef(int)> source;
  return source;
}

std::array<ColorRef, kSysColorCount>& Cache() {
  static std::array<ColorRef, kSysColorCount> cache{};
  return cache;
}

}  // namespace

ColorRef GetSysColor(int index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  // The range check comes first, so a source is asked for 0 to 20 and nothing else.
  return Source() ? Source()(index) : DesktopSysColor(index);
}

ColorRef GetCachedSysColor(int index) {
  if (index < 0 || index >= kSysColorCount) return GetSysColor(index);
  ColorRef& slot = Cache()[index];
  if (slot == 0) slot = GetSysColor(index);
  return slot;
}

void ClearSysColorCache() { Cache().fill(0); }

void SetSysColorSource(std::function<ColorRef(int)> source) { Source() = std::move(source); }

}  // namespace zelp
