// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/desktopfitstyle.h"

#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

namespace zelp {
namespace {

// The classic arrow's width, and the field's margin inside the control's frame.
constexpr int kArrowWidth = 16;
constexpr int kFieldMargin = 3;

}  // namespace

// QProxyStyle takes ownership of the created style. An unknown name gives nullptr, and the proxy
// then falls back to the default native style.
DesktopFitStyle::DesktopFitStyle(const QString& desktopStyle)
    : QProxyStyle(QStyleFactory::create(desktopStyle)) {}

QRect DesktopFitStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                      SubControl subControl, const QWidget* widget) const {
  QRect own = QProxyStyle::subControlRect(control, option, subControl, widget);
  if (control != CC_ComboBox || !option || option->direction == Qt::RightToLeft) return own;
  const QRect frame = option->rect;
  QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
  // QRect::right() is the last pixel inside, hence the + 1: an arrow over 80..103 is 24 wide, and
  // its left edge moves to 88, leaving 16.
  if (arrow.width() > kArrowWidth) arrow.setLeft(arrow.right() - kArrowWidth + 1);
  if (subControl == SC_ComboBoxArrow) return arrow;
  if (subControl != SC_ComboBoxEditField) return own;
  // The field can only grow: with the frame at 0 and the arrow at 88, a field over 6..78 becomes
  // 3..87.
  own.setLeft(std::min(own.left(), frame.left() + kFieldMargin));
  own.setRight(std::max(own.right(), arrow.left() - 1));
  return own;
}

}  // namespace zelp
