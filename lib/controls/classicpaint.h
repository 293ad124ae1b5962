// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing with the platform's pixel rules, which the 3D frames of the custom controls are laid
// out in: rectangles with exclusive right and bottom edges, lines that leave out their end
// point, 2 x 2 round rectangles, and DrawText with its DT_* flags. Every coordinate is a pixel of
// the painter's device; the painter's pen and brush are left as they were.
#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <initializer_list>

#include "controls/syscolor.h"

class QPainter;

namespace zelp {

// DrawText flags, with the platform's values.
constexpr uint32_t DT_TOP = 0x0000;
constexpr uint32_t DT_LEFT = 0x0000;
constexpr uint32_t DT_CENTER = 0x0001;
constexpr uint32_t DT_RIGHT = 0x0002;
constexpr uint32_t DT_VCENTER = 0x0004;
constexpr uint32_t DT_BOTTOM = 0x0008;
constexpr uint32_t DT_WORDBREAK = 0x0010;
constexpr uint32_t DT_SINGLELINE = 0x0020;
constexpr uint32_t DT_NOPREFIX = 0x0800;

QColor ToQColor(ColorRef color);

// The rectangle from (left, top) to (right, bottom), right and bottom exclusive.
QRect RectLTRB(int left, int top, int right, int bottom);
void FillLTRB(QPainter& painter, int left, int top, int right, int bottom, const QColor& color);

// MoveTo the first point, then LineTo each following one: every pixel of each horizontal or
// vertical segment but its end, so a corner is drawn once and the last point not at all.
void DrawPolyline(QPainter& painter, std::initializer_list<QPoint> points, const QColor& color);

// RoundRect(left, top, right, bottom, 2, 2): a one-pixel outline in pen colour whose corner
// pixels stay untouched, the inside filled with the brush colour.
void DrawRoundRect2(QPainter& painter, const QRect& rect, const QColor& pen, const QColor& brush);

// The Qt alignment and text flags for DrawText flags.
int QtTextFlags(uint32_t dtFlags);
// DrawText in the painter's font and pen colour, clipped to rect. Without DT_NOPREFIX an "&"
// underlines the next character and "&&" shows one "&"; with DT_WORDBREAK CR, LF and CR LF
// break lines.
void DrawText(QPainter& painter, const QString& text, const QRect& rect, uint32_t dtFlags);

}  // namespace zelp
