// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpviewericon.h"

#include <QPainter>
#include <QPainterPath>

#include "platform/desktop/paintediconengine.h"

namespace zelp {
namespace {

// Painted on a 32 x 32 grid: a dark blue cover with white page edges and a yellow question mark.
void PaintHelpBook(QPainter& p, const QRect& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(rect.topLeft());
  p.scale(rect.width() / 32.0, rect.height() / 32.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(QRectF(8, 5, 20, 24));  // the pages, seen at the edge
  p.setBrush(QColor(0, 0, 128));
  p.drawRect(QRectF(5, 3, 20, 24));  // the cover
  p.setBrush(QColor(0, 0, 80));
  p.drawRect(QRectF(5, 3, 3, 24));  // the spine
  // The question mark: a hook and a dot.
  QPainterPath hook;
  hook.moveTo(12, 11);
  hook.cubicTo(12, 5, 22, 5, 22, 11);
  hook.cubicTo(22, 15, 17, 15, 17, 19);
  p.setPen(QPen(QColor(255, 255, 0), 3, Qt::SolidLine, Qt::FlatCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(hook);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 0));
  p.drawRect(QRectF(15.5, 21, 3, 3));
  p.restore();
}

class HelpBookIconEngine : public PaintedIconEngine {
 public:
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    if (mode == QIcon::Disabled) painter->setOpacity(0.4);
    PaintHelpBook(*painter, rect);
  }
  QIconEngine* clone() const override { return new HelpBookIconEngine; }
};

}  // namespace

QIcon HelpViewerIcon() { return QIcon(new HelpBookIconEngine); }

}  // namespace zelp
