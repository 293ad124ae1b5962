// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/classiclook.h"

#include <QApplication>
#include <QPalette>

#include "platform/desktop/classicstyle.h"
#include "platform/desktop/desktopfitstyle.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/resourcename.h"
#include "platform/profile.h"

namespace zelp {
namespace {

// Gives the whole application its style, colours and dialog font, in one of two looks chosen by
// zelp.ini. The classic look installs its own style and a fixed grey palette; the desktop look
// wraps the desktop's style and sets no palette. SetDialogColors then adjusts two roles of
// whatever palette is current, so it belongs after ApplyClassicLook, whose classic branch replaces
// the palette.
struct PaletteColor {
  QPalette::ColorRole role;
  QRgb rgb;
};

// The standard colours of the classic desktop.
constexpr PaletteColor kClassicColors[] = {
    {QPalette::Window, qRgb(192, 192, 192)},
    {QPalette::WindowText, qRgb(0, 0, 0)},
    {QPalette::Button, qRgb(192, 192, 192)},
    {QPalette::ButtonText, qRgb(0, 0, 0)},
    {QPalette::Base, qRgb(255, 255, 255)},
    {QPalette::Text, qRgb(0, 0, 0)},
    {QPalette::Light, qRgb(255, 255, 255)},
    {QPalette::Midlight, qRgb(223, 223, 223)},
    {QPalette::Mid, qRgb(160, 160, 160)},
    {QPalette::Dark, qRgb(128, 128, 128)},
    {QPalette::Shadow, qRgb(0, 0, 0)},
    {QPalette::Highlight, qRgb(0, 0, 128)},
    {QPalette::HighlightedText, qRgb(255, 255, 255)},
    {QPalette::ToolTipBase, qRgb(255, 255, 225)},
    {QPalette::ToolTipText, qRgb(0, 0, 0)},
    {QPalette::AlternateBase, qRgb(224, 224, 224)},
    {QPalette::PlaceholderText, qRgb(128, 128, 128)},
    {QPalette::BrightText, qRgb(255, 255, 255)},
};

constexpr int kDialogPointSize = 8;

// [Desktop] Style= of zelp.ini: "Classic" (the default) or "Desktop", the desktop's own look.
bool WantsDesktopLook() {
  char style[16] = {};
  GetPrivateProfileString("Desktop", "Style", "Classic", style, sizeof style, "zelp.ini");
  // Values other than "Desktop", misspelt ones included, select the classic look.
  return SameResourceName(style, "Desktop");
}

}  // namespace

void ApplyClassicLook(QApplication& app) {
  if (WantsDesktopLook()) {
    SetClassicText(false);
    QString desktop = QApplication::style()->name();
    // On a repeated call the current style is already the wrapper. Taking its base style's name
    // keeps one wrapper from being put inside another.
    if (auto* fitted = qobject_cast<DesktopFitStyle*>(QApplication::style()))
      desktop = fitted->baseStyle()->name();
    else if (qobject_cast<ClassicStyle*>(QApplication::style()))
      desktop = QString();  // set by an earlier call: the desktop's own is the default one
    // The application owns the new style and deletes the one it replaces, so the name had to be
    // read beforehand.
    app.setStyle(new DesktopFitStyle(desktop));
    app.setFont(DialogFont(kDialogPointSize, "Helv"));
    return;
  }
  SetClassicText(true);
  app.setStyle(new ClassicStyle);
  QPalette palette;
  // Without a colour group, setColor fills the active, inactive and disabled groups alike, so the
  // disabled colours below must come afterwards or they would be overwritten.
  for (const PaletteColor& color : kClassicColors) palette.setColor(color.role, QColor(color.rgb));
  // Grayed text is etched grey, not a faded black.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(128, 128, 128));
  palette.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
  // The same grey as Window, so a disabled field blends into the dialog.
  palette.setColor(QPalette::Disabled, QPalette::Base, QColor(192, 192, 192));
  app.setPalette(palette);
  app.setFont(DialogFont(kDialogPointSize, "Helv"));
}

void SetDialogColors(const QColor& background, const QColor& text) {
  QPalette palette = QApplication::palette();
  // This sets all colour groups too: disabled WindowText also takes the given text colour in place
  // of its grey.
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, text);
  QApplication::setPalette(palette);
}

}  // namespace zelp
