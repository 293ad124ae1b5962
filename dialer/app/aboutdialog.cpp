// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/aboutdialog.h"

#include <QLabel>
#include <QPainter>

#include "foundation/mstring.h"
#include "platform/desktop/uitext.h"
#include "resources/zelpdial/dialerlogo.h"
#include "resources/zelpdial/dialogs.h"

namespace zelp {

// Fills a dialog built from a resource with texts given by string number, and draws a bitmap over
// it. The constructor sets the texts once; the bitmap is kept only as a number, loaded anew by
// each paint and placed where LogoOrigin says.
AAboutDialog::AAboutDialog(QWidget* parent, unsigned captionString, unsigned line2String,
                           unsigned line3String, unsigned logoBitmap)
    : ADialerDialog(std::string_view(kAboutDialogName), parent), logoBitmap_(logoBitmap) {
  if (!Built()) return;
  if (captionString != 0)
    setWindowTitle(TextToQString(MString(MStringId{static_cast<uint16_t>(captionString)}).View()));
  SetLine(IDC_ABOUTLINE1, captionString);
  SetLine(IDC_ABOUTLINE2, line2String);
  SetLine(IDC_ABOUTLINE3, line3String);
  SetHelp(0, HELP_INDEX);
}

void AAboutDialog::SetLine(unsigned control, unsigned string) {
  if (string == 0) return;
  // A control that is absent or is no label makes the cast null, and its text is skipped.
  if (auto* line = qobject_cast<QLabel*>(Control(control)))
    line->setText(TextToQString(MString(MStringId{static_cast<uint16_t>(string)}).View()));
}

QPoint AAboutDialog::LogoOrigin() const {
  QWidget* anchor = Control(IDC_ABOUTLOGO);
  return anchor ? anchor->geometry().topLeft() : QPoint();
}

void AAboutDialog::paintEvent(QPaintEvent* event) {
  // The base class paints first, so that the logo lies on top of what it draws.
  ADialerDialog::paintEvent(event);
  QPixmap logo = LoadDialerBitmap(logoBitmap_);
  if (logo.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(LogoOrigin(), logo);
}

}  // namespace zelp
