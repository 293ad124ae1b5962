// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogunits.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>
#include <gtest/gtest.h>

namespace zelp {
namespace {

// Checks how dialog units become pixels: a quarter of the font's base x across and an eighth of
// its base y down. The table tests use fixed base units, so their results do not depend on the
// installed fonts. The later tests measure a real font and compare it with the units computed from
// it or reported by a widget.
struct UnitCase {
  int du;
  DialogBaseUnits units;
  int px;
};

TEST(DialogUnits, HorizontalUnitIsAQuarterOfBaseXRounded) {
  const UnitCase cases[] = {
      {4, {6, 13}, 6},    {1, {6, 13}, 2},  // 1.5 rounds up
      {75, {6, 13}, 113}, {37, {6, 13}, 56}, {0, {6, 13}, 0},
      {78, {7, 16}, 137}, {-2, {6, 13}, -3},  // rounded away from zero
  };
  for (const UnitCase& c : cases)
    EXPECT_EQ(DialogXToPixels(c.du, c.units), c.px) << c.du << " du at base " << c.units.x;
}

TEST(DialogUnits, VerticalUnitIsAnEighthOfBaseYRounded) {
  const UnitCase cases[] = {
      {8, {6, 13}, 13},    {12, {6, 13}, 20},  // 19.5 rounds up
      {131, {6, 13}, 213}, {14, {6, 13}, 23}, {1, {6, 16}, 2}, {3, {6, 13}, 5},
  };
  for (const UnitCase& c : cases)
    EXPECT_EQ(DialogYToPixels(c.du, c.units), c.px) << c.du << " du at base " << c.units.y;
}

// Each value is rounded separately: x is 1 * 6 / 4 = 1.5, so 2; y is 16 * 13 / 8 = 26; the width
// 112.5 gives 113 and the height 19.5 gives 20.
TEST(DialogUnits, RectMapsEachValueOnItsOwn) {
  QRect px = DialogRectToPixels(1, 16, 75, 12, {6, 13});
  EXPECT_EQ(px, QRect(2, 26, 113, 20));
}

// The shared edge at 38 units is pixel 57. The left rectangle starts at 2 and so is 55 wide; its
// width of 37 units converted alone would be 56 and overlap the neighbour by one pixel.
TEST(DialogUnits, MapDialogRectMapsEdgesSoNeighboursStayAdjacent) {
  QWidget dialog;
  SetDialogBaseUnits(&dialog, {6, 13});
  QRect left = MapDialogRect(&dialog, QRect(1, 116, 37, 14));
  QRect right = MapDialogRect(&dialog, QRect(38, 116, 38, 14));
  EXPECT_EQ(left.x() + left.width(), right.x());
}

TEST(DialogUnits, BaseXIsTheAlphabetWidthOverFiftyTwoRounded) {
  QFont font = DialogFont(8, "Helv");
  QFontMetrics metrics(font);
  int width = metrics.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  DialogBaseUnits units = BaseUnitsOf(font);
  // Adding 26, half of 52, makes the truncating division round to nearest.
  EXPECT_EQ(units.x, (width + 26) / 52);
  // Whole rows for the ascent and the descent: at least the rounded height, and one line of
  // text with its descenders fits in it.
  EXPECT_GE(units.y, metrics.height());
  // bottom() is the last inked row counted from the baseline, hence the + 1 to get a number of
  // rows.
  EXPECT_GE(units.y, metrics.boundingRect(QStringLiteral("gjpqy")).bottom() + metrics.ascent() + 1);
  EXPECT_GT(units.x, 3);
  EXPECT_GT(units.y, 8);
}

TEST(DialogUnits, HelvAndItsRelativesBecomeLiberationSans) {
  for (const char* face : {"Helv", "helv", "MS Sans Serif", "System", ""}) {
    QFont font = DialogFont(8, face);
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans")) << face;
    EXPECT_EQ(font.pointSize(), 8) << face;
  }
  EXPECT_EQ(QFontInfo(DialogFont(8, "Helv")).family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(DialogFont(10, "Courier").family(), QStringLiteral("Courier"));
}

TEST(DialogUnits, WidgetWithoutTemplateAnswersWithItsFontsUnits) {
  QWidget widget;
  widget.setFont(DialogFont(8, "Helv"));
  DialogBaseUnits expected = BaseUnitsOf(widget.font());
  DialogBaseUnits got = DialogBaseUnitsOf(&widget);
  EXPECT_EQ(got.x, expected.x);
  EXPECT_EQ(got.y, expected.y);
}

}  // namespace
}  // namespace zelp
