// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// An icon drawn in code rather than read from an image file: a subclass paints the picture into
// any rectangle, and a pixmap of any size is that painting on a transparent ground. No image
// file and no image-format plug-in is ever loaded for it.
#pragma once

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

namespace zelp {

class PaintedIconEngine : public QIconEngine {
 public:
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
};

}  // namespace zelp
