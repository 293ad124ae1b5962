// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/dialericon.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/desktop/paintediconengine.h"

namespace zelp {
namespace {

// Painted on a 32 x 32 grid: a black desk set with its handset on the cradle and a keypad.
void PaintTelephone(QPainter& p, const QRect& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  p.scale(rect.width() / 32.0, rect.height() / 32.0);

  const QColor body(40, 40, 40);
  const QColor keys(230, 230, 230);
  // Base of the set: a trapezoid.
  QPainterPath base;
  base.moveTo(6, 14);
  base.lineTo(26, 14);
  base.lineTo(30, 29);
  base.lineTo(2, 29);
  base.closeSubpath();
  p.fillPath(base, body);
  // Handset: two ear pieces joined by a curved grip.
  QPainterPath handset;
  handset.moveTo(2, 11);
  handset.cubicTo(4, 3, 28, 3, 30, 11);
  handset.lineTo(25, 13);
  handset.cubicTo(23, 9, 9, 9, 7, 13);
  handset.closeSubpath();
  p.fillPath(handset, body);
  // Keypad: three by three keys on the base.
  p.setPen(Qt::NoPen);
  p.setBrush(keys);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) p.drawRect(QRectF(10.5 + col * 4, 17 + row * 3.8, 3, 2.6));
  p.restore();
}

class TelephoneIconEngine : public PaintedIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    PaintTelephone(*painter, rect);
  }
  QIconEngine* clone() const override { return new TelephoneIconEngine; }
};

}  // namespace

QIcon DialerIcon() { return QIcon(new TelephoneIconEngine); }

}  // namespace zelp
