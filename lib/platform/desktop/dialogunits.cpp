// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogunits.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/desktop/resourcename.h"

namespace zelp {
namespace {

constexpr const char* kBaseXProperty = "zelpDialogBaseX";
constexpr const char* kBaseYProperty = "zelpDialogBaseY";
constexpr const char* kSansFamily = "Liberation Sans";

bool gClassicText = true;

constexpr DialogBaseUnits kSystemCell{8, 16};
constexpr double kVgaDotsPerInch = 96.0;

// Font metrics carry rounding noise in their fractions; less than this is no pixel row.
constexpr double kPixelSlack = 1.0 / 64;

// Faces of the platform's dialogs that all mean "the small sans".
constexpr std::string_view kSansFaces[] = {"Helv",      "MS Sans Serif", "System",
                                           "Helvetica", "Arial",         "MS Shell Dlg"};

// a * b / c rounded half away from zero, as the platform's MulDiv.
int MulDiv(int a, int b, int c) {
  long long product = static_cast<long long>(a) * b;
  long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

QFont DialogFont(int pointSize, std::string_view faceName) {
  QString family = QString::fromLatin1(faceName.data(), static_cast<qsizetype>(faceName.size()));
  for (std::string_view sans : kSansFaces)
    if (SameResourceName(sans, faceName)) family = kSansFamily;
  if (family.isEmpty()) family = kSansFamily;
  QFont font(family, pointSize > 0 ? pointSize : 8);
  font.setStyleHint(QFont::SansSerif);
  // Small dialog text reads best on whole pixels, as the bitmap fonts of old did.
  font.setHintingPreference(QFont::PreferFullHinting);
  if (gClassicText) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void SetClassicText(bool classic) { gClassicText = classic; }

DialogBaseUnits BaseUnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  static const QString kAlphabet =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  int width = metrics.horizontalAdvance(kAlphabet);
  // The height is in whole pixel rows, the ascent and the descent each rounded up: a label one
  // line high then holds the descenders that a height rounded to nearest would cut.
  QFontMetricsF exact(font);
  const int rows =
      int(std::ceil(exact.ascent() - kPixelSlack)) + int(std::ceil(exact.descent() - kPixelSlack));
  return {(width + 26) / 52, std::max(metrics.height(), rows)};
}

DialogBaseUnits GetDialogBaseUnits() {
  // The System font's cell on a VGA screen, at the screen's text scale: taken from no font, so
  // no second face is loaded only to be measured.
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double scale = screen ? screen->logicalDotsPerInchY() / kVgaDotsPerInch : 1.0;
  return {int(std::lround(kSystemCell.x * scale)), int(std::lround(kSystemCell.y * scale))};
}

int DialogXToPixels(int du, DialogBaseUnits units) { return MulDiv(du, units.x, 4); }

int DialogYToPixels(int du, DialogBaseUnits units) { return MulDiv(du, units.y, 8); }

QRect DialogRectToPixels(int x, int y, int cx, int cy, DialogBaseUnits units) {
  return QRect(DialogXToPixels(x, units), DialogYToPixels(y, units), DialogXToPixels(cx, units),
               DialogYToPixels(cy, units));
}

DialogBaseUnits DialogBaseUnitsOf(const QWidget* dialog) {
  QVariant x = dialog->property(kBaseXProperty);
  QVariant y = dialog->property(kBaseYProperty);
  if (x.isValid() && y.isValid()) return {x.toInt(), y.toInt()};
  return BaseUnitsOf(dialog->font());
}

void SetDialogBaseUnits(QWidget* dialog, DialogBaseUnits units) {
  dialog->setProperty(kBaseXProperty, units.x);
  dialog->setProperty(kBaseYProperty, units.y);
}

QRect MapDialogRect(const QWidget* dialog, const QRect& du) {
  DialogBaseUnits units = DialogBaseUnitsOf(dialog);
  int left = DialogXToPixels(du.x(), units);
  int top = DialogYToPixels(du.y(), units);
  int right = DialogXToPixels(du.x() + du.width(), units);
  int bottom = DialogYToPixels(du.y() + du.height(), units);
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace zelp
