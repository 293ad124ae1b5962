// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The custom controls on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, set before the
// application starts): status line, clocks and keypad paint through scratch bitmaps of the
// screen's resolution, so their pictures carry detail finer than a logical pixel instead of
// every logical pixel doubled.
#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "classiclookfixture.h"
#include "controls/dialkeypad.h"
#include "controls/dilpanel.h"
#include "controls/diltime.h"
#include "controls/mtoolbar.h"
#include "controlsfixture.h"

namespace zelp {
namespace {

[[maybe_unused]] const bool kScaled = qputenv("QT_SCALE_FACTOR", "2");

// True when some aligned 2 x 2 block of device pixels holds more than one colour: the picture
// was painted at the ratio, not scaled up from one of logical pixels.
bool HasDetailBelowALogicalPixel(const QImage& image) {
  for (int y = 0; y + 1 < image.height(); y += 2)
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb first = image.pixel(x, y);
      if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first ||
          image.pixel(x + 1, y + 1) != first)
        return true;
    }
  return false;
}

class HiDpiPaintTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    UseClassicLook();
    dialog_.resize(300, 200);
  }
  QImage Shown(QWidget* widget) {
    dialog_.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    EXPECT_EQ(widget->devicePixelRatioF(), 2.0);
    return widget->grab().toImage();
  }
  QDialog dialog_;
};

TEST_F(HiDpiPaintTest, StatusLineAndClockArePaintedAtTheScreensRatio) {
  auto* status = new MDilPanel(&dialog_);
  status->setGeometry(10, 10, 200, 20);
  status->OnCreate("Dialing...");
  auto* time = new MDilTime(&dialog_);
  time->setGeometry(10, 40, 100, 20);
  time->OnCreate("");
  const QImage statusPicture = Shown(status);
  EXPECT_EQ(statusPicture.size(), QSize(400, 40));
  EXPECT_TRUE(HasDetailBelowALogicalPixel(statusPicture));
  Advance(1000);
  ASSERT_EQ(time->GetText().View(), "3:07 PM");
  EXPECT_TRUE(HasDetailBelowALogicalPixel(time->grab().toImage()));
}

TEST_F(HiDpiPaintTest, KeypadIsPaintedAtTheScreensRatio) {
  auto* field = new QLineEdit(&dialog_);
  field->setGeometry(4, 4, 100, 20);
  MToolbar* keypad = CreateDialKeypad(&dialog_, field);
  ASSERT_NE(keypad, nullptr);
  EXPECT_TRUE(HasDetailBelowALogicalPixel(Shown(keypad)));
}

}  // namespace
}  // namespace zelp
