// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ClassicStyle: the controls as the 3.x desktop drew them, on whole pixels in the palette's
// colours: outlined push buttons with cut corners and a two-pixel bevel, crossed check boxes,
// dotted radio buttons, plain one-pixel borders round fields and lists, the square-thumbed
// scroll bars, group boxes whose title breaks the line, grey disabled text, dotted focus
// rectangles and white menus. A second copy can be made from the meta-object (the 3D-look
// library wraps one without linking against this layer).
#pragma once

#include <QProxyStyle>

namespace zelp {

class ClassicStyle : public QProxyStyle {
  Q_OBJECT
 public:
  Q_INVOKABLE ClassicStyle();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget) const override;
  QRect subElementRect(SubElement element, const QStyleOption* option,
                       const QWidget* widget) const override;
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                     const QWidget* widget) const override;
};

}  // namespace zelp
