// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/classicpaint.h"

#include <QPainter>

namespace zelp {

// Turns drawing calls that use exclusive right and bottom edges into Qt calls. Frames and lines
// are built from filled rectangles one pixel thick through FillLTRB, so the painter's pen, its
// width and antialiasing play no part in which pixels are hit. Text takes a separate path: the
// DT_* flags are translated to Qt flags, and the painter's state is saved around the clipped
// drawing.
QColor ToQColor(ColorRef color) { return QColor(RedOf(color), GreenOf(color), BlueOf(color)); }

QRect RectLTRB(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

void FillLTRB(QPainter& painter, int left, int top, int right, int bottom, const QColor& color) {
  // Empty or reversed rectangles draw nothing; DrawPolyline relies on this for a segment whose two
  // points are equal.
  if (right <= left || bottom <= top) return;
  painter.fillRect(RectLTRB(left, top, right, bottom), color);
}

// Direction decides which end is left out: from (0,0) to (5,0) fills x 0 to 4, while from (5,0) to
// (0,0) fills x 1 to 5. Slanted segments draw nothing.
void DrawPolyline(QPainter& painter, std::initializer_list<QPoint> points, const QColor& color) {
  const QPoint* from = nullptr;
  for (const QPoint& to : points) {
    if (from) {
      // Every pixel from 'from' up to, not including, 'to'.
      int left = std::min(from->x(), to.x()), right = std::max(from->x(), to.x());
      int top = std::min(from->y(), to.y()), bottom = std::max(from->y(), to.y());
      if (from->y() == to.y()) {
        if (to.x() > from->x()) FillLTRB(painter, left, top, right, top + 1, color);
        else FillLTRB(painter, left + 1, top, right + 1, top + 1, color);
      } else if (from->x() == to.x()) {
        if (to.y() > from->y()) FillLTRB(painter, left, top, left + 1, bottom, color);
        else FillLTRB(painter, left, top + 1, left + 1, bottom + 1, color);
      }
    }
    from = &to;
  }
}

void DrawRoundRect2(QPainter& painter, const QRect& rect, const QColor& pen, const QColor& brush) {
  // Computed from width and height, because QRect::right() and bottom() name the last pixel
  // inside, one less than the exclusive edges needed here.
  const int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(),
            b = rect.top() + rect.height();
  // Below 3 pixels either way there is no inside left, so the whole area, corners included, takes
  // the pen colour.
  if (r - l < 3 || b - t < 3) {
    FillLTRB(painter, l, t, r, b, pen);
    return;
  }
  FillLTRB(painter, l + 1, t + 1, r - 1, b - 1, brush);
  FillLTRB(painter, l + 1, t, r - 1, t + 1, pen);  // top
  FillLTRB(painter, l + 1, b - 1, r - 1, b, pen);  // bottom
  FillLTRB(painter, l, t + 1, l + 1, b - 1, pen);  // left
  FillLTRB(painter, r - 1, t + 1, r, b - 1, pen);  // right
}

int QtTextFlags(uint32_t dtFlags) {
  // DT_RIGHT wins when DT_CENTER is set too. The vertical flags below count only together with
  // DT_SINGLELINE, and word wrap only without it.
  int flags = (dtFlags & DT_RIGHT)    ? Qt::AlignRight
              : (dtFlags & DT_CENTER) ? Qt::AlignHCenter
                                      : Qt::AlignLeft;
  if (dtFlags & DT_SINGLELINE) {
    flags |= Qt::TextSingleLine;
    flags |= (dtFlags & DT_VCENTER)  ? Qt::AlignVCenter
             : (dtFlags & DT_BOTTOM) ? Qt::AlignBottom
                                     : Qt::AlignTop;
  } else {
    flags |= Qt::AlignTop;
    if (dtFlags & DT_WORDBREAK) flags |= Qt::TextWordWrap;
  }
  if (!(dtFlags & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
  return flags;
}

void DrawText(QPainter& painter, const QString& text, const QRect& rect, uint32_t dtFlags) {
  QString shown = text;
  if (!(dtFlags & DT_SINGLELINE)) {
    // CR LF must be replaced before lone CR, or each pair would become two line breaks.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  }
  painter.save();
  // Intersecting keeps a clip the caller has already set in force.
  painter.setClipRect(rect, Qt::IntersectClip);
  painter.drawText(rect, QtTextFlags(dtFlags), shown);
  painter.restore();
}

}  // namespace zelp
