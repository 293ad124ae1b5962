// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's own style (Style=Desktop), fitted to the controls of dialog templates. Templates
// size their controls in dialog units for the classic metrics, so a style with a wider arrow and
// deeper margins left a combo box's field too narrow for its text ("COM1" showed as "COM'"): a
// combo box keeps the desktop's look, but its arrow and margins take no more room than the
// classic ones did.
#pragma once

#include <QProxyStyle>

namespace zelp {

class DesktopFitStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Over a new copy of the style named (the application's style at the time: the desktop's).
  explicit DesktopFitStyle(const QString& desktopStyle);

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                       SubControl subControl, const QWidget* widget) const override;
};

}  // namespace zelp
