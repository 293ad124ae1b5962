// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dilpanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QTest>

#include "controls/classicpaint.h"
#include "classiclookfixture.h"
#include "controls/controlclasses.h"
#include "platform/desktop/controlclass.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/templatedialog.h"

namespace zelp {
namespace {

// Checks the text panel in three steps: the functions that choose its text flags and text
// rectangle, a panel placed by hand in a dialog, and a panel that a dialog template names by its
// window class. The middle group looks at pixels and at the count of paints. Its pixel checks
// compare with the colours defined here, so UseClassicLook has to run before the panel paints. The
// template test needs the control classes registered before its dialog is built.
constexpr QRgb kFace = qRgb(192, 192, 192);
constexpr QRgb kShadow = qRgb(128, 128, 128);
constexpr QRgb kWhite = qRgb(255, 255, 255);

struct FlagsCase {
  uint32_t style;
  const char* text;
  uint32_t flags;
};

TEST(PanelTextFlagsTest, StyleAndTextChooseAlignmentAndWordBreak) {
  // A line feed or a carriage return in the text chooses word break and gives up the single line,
  // and with it the vertical centring, which DrawText does for single lines only. Empty text gets
  // neither, just its alignment.
  const FlagsCase cases[] = {
      {SS_LEFT, "Ready", DT_SINGLELINE | DT_VCENTER},
      {SS_CENTER | SS_NOPREFIX, "A & B", DT_CENTER | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER},
      {SS_RIGHT, "x", DT_RIGHT | DT_SINGLELINE | DT_VCENTER},
      {SS_RIGHT | SS_CENTER, "x", DT_RIGHT | DT_SINGLELINE | DT_VCENTER},  // right wins
      {SS_CENTER, "two\nlines", DT_CENTER | DT_WORDBREAK},
      {SS_LEFT, "cr\ronly", DT_WORDBREAK},
      {SS_CENTER, "", DT_CENTER},
  };
  for (const FlagsCase& c : cases) EXPECT_EQ(PanelTextFlags(c.style, c.text), c.flags) << c.text;
}

TEST(PanelTextFlagsTest, TextRectangleIsTwoPixelsInOnEverySide) {
  // Right and bottom are the first pixels outside the rectangle: 100 - 2 = 98 and 20 - 2 = 18.
  EXPECT_EQ(PanelTextRect(QRect(0, 0, 100, 20)), RectLTRB(2, 2, 98, 18));
}

// One panel of 120 x 20 pixels in a dialog that owns it. SetUp waits until the window is exposed,
// because SetText paints at once only when the panel can be seen.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseClassicLook();
    dialog_ = std::make_unique<QDialog>();
    dialog_->resize(200, 60);
    panel_ = new MDilPanel(dialog_.get());
    panel_->setGeometry(10, 10, 120, 20);
    panel_->SetStyle(SS_CENTER | SS_NOPREFIX);
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  QImage Shot() { return panel_->grab().toImage(); }
  // The first row of the text rectangle holding a dark (text) pixel; -1 for none.
  int FirstTextRow(const QImage& image) {
    // Staying inside the text rectangle keeps the frame out of the search. The limit of 100 lies
    // below the shadow's gray of 128 and the face's 192, so neither can pass for text.
    QRect text = PanelTextRect(image.rect());
    for (int y = text.top(); y <= text.bottom(); ++y)
      for (int x = text.left(); x <= text.right(); ++x)
        if (qGray(image.pixel(x, y)) < 100) return y;
    return -1;
  }
  std::unique_ptr<QDialog> dialog_;
  MDilPanel* panel_;
};

TEST_F(PanelTest, EmptyTextPaintsTheTwoPixelFrameOnly) {
  QImage image = Shot();
  // With R = 120 the top highlight runs from x = 0 to 118, and the pixel at 119 keeps the face
  // colour.
  const int R = image.width(), B = image.height();
  EXPECT_EQ(image.pixel(0, 0), kWhite);  // outer highlight, top left
  EXPECT_EQ(image.pixel(R - 2, 0), kWhite);
  EXPECT_EQ(image.pixel(R - 1, 0), kFace);  // the line leaves out its end point
  EXPECT_EQ(image.pixel(0, B - 1), kFace);
  EXPECT_EQ(image.pixel(R - 1, B - 1), kShadow);  // outer shadow, bottom right
  EXPECT_EQ(image.pixel(R - 1, 5), kShadow);
  EXPECT_EQ(image.pixel(5, 1), kShadow);         // inner shadow, top
  EXPECT_EQ(image.pixel(1, 5), kShadow);         // inner shadow, left
  EXPECT_EQ(image.pixel(R - 2, B - 2), kWhite);  // inner highlight, bottom right
  EXPECT_EQ(image.pixel(5, B - 2), kWhite);
  // ASSERT stops at the first wrong pixel; otherwise a wrong background could report all 116 x 16
  // = 1856 of them.
  for (int y = 2; y < B - 2; ++y)
    for (int x = 2; x < R - 2; ++x) ASSERT_EQ(image.pixel(x, y), kFace) << x << "," << y;
}

TEST_F(PanelTest, LineFeedTextStartsAtTheTopInsteadOfTheMiddle) {
  // The extra height sets a centred line clearly lower than one that starts at the top.
  panel_->setGeometry(10, 10, 120, 40);
  panel_->SetText("Busy");
  int centred = FirstTextRow(Shot());
  panel_->SetText("Busy\nagain");
  int wrapped = FirstTextRow(Shot());
  ASSERT_GE(centred, 0);
  ASSERT_GE(wrapped, 0);
  EXPECT_LT(wrapped, centred);
  // The text rectangle begins at row 2, which leaves a few rows for the blank space above the
  // letters.
  EXPECT_LE(wrapped, 6);
}

TEST_F(PanelTest, SetTextIsOnScreenBeforeItReturns) {
  int before = panel_->PaintsShown();
  panel_->SetText("Dialing, pickup your phone, click Hangup.");
  // No events are processed in between, so the one new paint must have happened inside SetText.
  EXPECT_EQ(panel_->PaintsShown(), before + 1);
  EXPECT_EQ(std::string(panel_->GetText().View()), "Dialing, pickup your phone, click Hangup.");
}

TEST_F(PanelTest, CoveredPanelKeepsTheTextAndPaintsOnceExposed) {
  auto* cover = new QWidget(dialog_.get());
  // The filled background makes the cover opaque, so that what lies beneath it counts as hidden.
  cover->setAutoFillBackground(true);
  cover->setGeometry(0, 0, 200, 60);
  cover->show();
  cover->raise();
  QCoreApplication::processEvents();
  EXPECT_FALSE(IsClientVisible(panel_));
  int before = panel_->PaintsShown();
  panel_->SetText("Line is busy.");
  // Gives a postponed paint its chance, so an unchanged count shows that there was none.
  QCoreApplication::processEvents();
  EXPECT_EQ(panel_->PaintsShown(), before);
  EXPECT_EQ(std::string(panel_->GetText().View()), "Line is busy.");
  cover->hide();
  QCoreApplication::processEvents();
  EXPECT_TRUE(IsClientVisible(panel_));
  EXPECT_GT(panel_->PaintsShown(), before);
}

TEST_F(PanelTest, ClickReachesThePanelNotTheDialog) {
  // The filter counts and returns false, so every event still takes its normal way.
  struct Counter : QObject {
    int releases = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::MouseButtonRelease) ++releases;
      return false;
    }
  } onPanel, onDialog;
  panel_->installEventFilter(&onPanel);
  dialog_->installEventFilter(&onDialog);
  // The click goes to the window, so Qt itself picks the widget under the point. A release that
  // the panel ignored would travel on to its parent and show up in the dialog's count.
  QTest::mouseClick(dialog_->windowHandle(), Qt::LeftButton, {}, panel_->geometry().center());
  EXPECT_EQ(onPanel.releases, 1);
  EXPECT_EQ(onDialog.releases, 0);
}

TEST_F(PanelTest, AmpersandShowsUnchangedWithNoPrefix) {
  panel_->SetText("A&&B");
  QImage noPrefix = Shot();
  panel_->SetStyle(SS_CENTER);
  panel_->update();
  QImage prefix = Shot();
  EXPECT_NE(noPrefix, prefix);  // "A&&B" against "A&B"
}

// ---- the window classes

constexpr ControlTemplate kPanelControls[] = {
    {8048, "ZELPDIL", "Ready", WS_CHILD | WS_VISIBLE | SS_CENTER | SS_NOPREFIX, 4, 40, 160, 12},
};
constexpr DialogTemplate kPanelDialog{0, "PANELTEST", WS_POPUP | DS_SETFONT, 0, 0, 168, 56, "Panel",
                                      8, "Helv",      kPanelControls};

TEST(ControlClassesTest, TemplateNamingTheClassGetsAPanelThatLivesWithItsWindow) {
  ASSERT_TRUE(RegisterControlClasses());
  for (const char* name : {"ZELPDIL", "ZELPDILDATE", "ZELPDILTIME", "ZELPDILTIMER"})
    EXPECT_TRUE(IsOwnControlClass(name)) << name;
  auto* dialog = new TemplateDialog(&kPanelDialog, nullptr);
  ASSERT_TRUE(dialog->Built());
  // A QPointer turns null when its object is destroyed, which is how the last check sees that the
  // panel went with the dialog.
  QPointer<MDilPanel> panel = qobject_cast<MDilPanel*>(dialog->Control(8048));
  ASSERT_TRUE(panel);
  EXPECT_EQ(std::string(panel->GetText().View()), "Ready");
  EXPECT_EQ(panel->Style() & SS_CENTER, SS_CENTER);
  // The template gives its rectangle in dialog units, so it is turned into pixels with this
  // dialog's own units.
  EXPECT_EQ(panel->geometry(), MapDialogRect(dialog, QRect(4, 40, 160, 12)));
  delete dialog;
  EXPECT_TRUE(panel.isNull());
}

TEST(ControlClassesTest, RegisteringAgainSucceeds) {
  // Registration lasts for the whole process. The first call makes the test work when it runs
  // alone, and the second is the one under test.
  ASSERT_TRUE(RegisterControlClasses());
  EXPECT_TRUE(RegisterControlClasses());
}

}  // namespace
}  // namespace zelp
