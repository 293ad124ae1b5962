// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Dialog units and the dialog font. A dialog unit is a quarter of the font's average character
// width across and an eighth of its height down, measured as the platform measures them; every
// template position goes through here so dialogs keep their proportions with any font or DPI.
#pragma once

#include <QFont>
#include <QRect>
#include <string_view>

class QWidget;

namespace zelp {

struct DialogBaseUnits {
  int x;  // average width of "A".."Z", "a".."z" over 52, rounded
  int y;  // font height
};

// The desktop font that stands in for a template's face ("Helv", "MS Sans Serif", "System"...
// become a Helvetica-like sans) at the given point size.
// With classic text (the default) its glyphs are drawn on whole pixels without smoothing, as the
// bitmap fonts of the time; without, the desktop's smoothing applies.
QFont DialogFont(int pointSize, std::string_view faceName);
void SetClassicText(bool classic);
DialogBaseUnits BaseUnitsOf(const QFont& font);

// GetDialogBaseUnits: the base units of the system font, which layouts measured outside any
// dialog use (the keypad, toolbars): its 8 x 16 pixel cell on a VGA screen, scaled with the
// screen's text resolution, larger than the 8-point dialog font's as the original was.
DialogBaseUnits GetDialogBaseUnits();

// MulDiv rounding, as the platform maps dialog rectangles.
int DialogXToPixels(int du, DialogBaseUnits units);
int DialogYToPixels(int du, DialogBaseUnits units);
QRect DialogRectToPixels(int x, int y, int cx, int cy, DialogBaseUnits units);

// The base units of a dialog built from a template (its own font's), kept on the widget; a
// widget that was not built from a template answers with its font's.
DialogBaseUnits DialogBaseUnitsOf(const QWidget* dialog);
void SetDialogBaseUnits(QWidget* dialog, DialogBaseUnits units);
// MapDialogRect: maps the four edges, so adjacent rectangles stay adjacent in pixels.
QRect MapDialogRect(const QWidget* dialog, const QRect& dialogUnits);

}  // namespace zelp
