// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/dialerlogo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "resources/zelpdial/dialogs.h"

namespace zelp {
namespace {

const QColor kGrey(192, 192, 192);
const QColor kShadow(128, 128, 128);
const QColor kNavy(0, 0, 128);

// A raised 3D frame, as the dialogs' buttons are drawn.
void PaintRaisedFrame(QPainter& p, const QRect& r) {
  p.setPen(Qt::white);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(kShadow);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

// The wordmark on a navy band that fades to the dialog grey.
void PaintBand(QPainter& p) {
  QLinearGradient band(0, 0, kLogoWidth, 0);
  band.setColorAt(0.0, kNavy);
  band.setColorAt(0.7, QColor(64, 96, 192));
  band.setColorAt(1.0, kGrey);
  p.fillRect(QRect(4, 8, kLogoWidth - 8, 58), band);
  QFont font(QStringLiteral("Liberation Serif"));
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(46);
  font.setBold(true);
  font.setItalic(true);
  p.setFont(font);
  p.setPen(QColor(0, 0, 48));
  p.drawText(QRect(14, 10, kLogoWidth - 20, 56), Qt::AlignLeft | Qt::AlignVCenter, "ZELP");
  p.setPen(Qt::white);
  p.drawText(QRect(12, 8, kLogoWidth - 20, 56), Qt::AlignLeft | Qt::AlignVCenter, "ZELP");
  PaintRaisedFrame(p, QRect(4, 8, kLogoWidth - 9, 57));
}

// Twelve keys, 1 to 9, *, 0 and #, in one row under the band: what the dialer is for.
void PaintKeys(QPainter& p) {
  static constexpr const char kKeys[] = "123456789*0#";
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  const int keyWidth = (kLogoWidth - 8) / 12;
  for (int i = 0; i < 12; ++i) {
    QRect key(4 + i * keyWidth + 1, 76, keyWidth - 3, 18);
    p.fillRect(key, kGrey);
    PaintRaisedFrame(p, key);
    p.setPen(Qt::black);
    p.drawText(key, Qt::AlignCenter, QString(QChar(kKeys[i])));
  }
}

// A ring leaving the keypad: three arcs under the last keys, and the maker's line.
void PaintTone(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(kNavy, 2));
  const QPointF centre(kLogoWidth - 36, 118);
  for (int radius : {6, 11, 16})
    p.drawArc(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 30 * 16,
              120 * 16);
  p.setRenderHint(QPainter::Antialiasing, false);
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  p.setFont(font);
  p.setPen(Qt::black);
  p.drawText(QRect(6, 98, 150, 18), Qt::AlignLeft | Qt::AlignVCenter, "Software");
}

QPixmap PaintLogo() {
  QPixmap logo(kLogoWidth, kLogoHeight);
  logo.fill(kGrey);
  QPainter p(&logo);
  PaintBand(p);
  PaintKeys(p);
  PaintTone(p);
  return logo;
}

}  // namespace

QPixmap LoadDialerBitmap(unsigned number) {
  if (number == IDB_LOGO) return PaintLogo();
  return {};
}

}  // namespace zelp
