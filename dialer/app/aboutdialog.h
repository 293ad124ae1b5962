// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AAboutDialog ("DIALOGABOUT"): the product's name, version and legal notice line, its icon and
// its logo. It is made from four resource numbers: the caption string (also the first line), the
// second and third lines' strings (0 leaves a line as in the resource) and the logo bitmap, which
// is painted at its natural size at the top-left corner of the zero-size control 8005.
#pragma once

#include "dialer/ui/dialerdialog.h"

namespace zelp {

class AAboutDialog : public ADialerDialog {
  Q_OBJECT
 public:
  AAboutDialog(QWidget* parent, unsigned captionString, unsigned line2String, unsigned line3String,
               unsigned logoBitmap);

  // Where the logo goes, in the dialog's coordinates.
  QPoint LogoOrigin() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SetLine(unsigned control, unsigned string);
  unsigned logoBitmap_;
};

}  // namespace zelp
