// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/mtoolbar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "classiclookfixture.h"
#include "controls/dialkeypad.h"
#include "controls/windowmessageevent.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/iconresource.h"

namespace zelp {
namespace {

// The owner: records every message the toolbar posts to it.
struct Owner : QWidget {
  // Holds copies of the fields, because Qt deletes a posted event once it has been delivered.
  struct Message {
    unsigned message;
    uint32_t wParam;
    int32_t lParam;
  };
  std::vector<Message> got;
  // Sees messages whether they were posted or sent. Posted ones arrive only when events are
  // processed, so a test has to do that before it reads got.
  bool event(QEvent* e) override {
    if (e->type() == WindowMessageEvent::Type()) {
      auto* m = static_cast<WindowMessageEvent*>(e);
      got.push_back({m->message, m->wParam, m->lParam});
      return true;
    }
    return QWidget::event(e);
  }
  // Keeps the order of arrival, so a test may rely on the first and the last entry.
  std::vector<Message> Of(unsigned message) const {
    std::vector<Message> of;
    for (const Message& m : got)
      if (m.message == message) of.push_back(m);
    return of;
  }
};

// In the toolbar's own coordinates, which is what QTest expects when it clicks on the toolbar.
QPoint Centre(const MTBButtonRecord* b) {
  return QPoint((b->left + b->right) / 2, (b->top + b->bottom) / 2);
}

// A form with a text field and the keypad that types into it. The form owns both, so the bare
// pointers stay valid for the whole test.
class KeypadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseClassicLook();
    form_.setFont(DialogFont(8, "Helv"));
    // The form's size below is worked out from these base units, so the font and the units have to
    // be set first.
    SetDialogBaseUnits(&form_, BaseUnitsOf(form_.font()));
    form_.resize(DialogXToPixels(78, DialogBaseUnitsOf(&form_)),
                 DialogYToPixels(131, DialogBaseUnitsOf(&form_)));
    field_ = new QLineEdit(&form_);
    field_->setGeometry(4, 4, 100, 20);
    field_->setText("12");
    keypad_ = CreateDialKeypad(&form_, field_);
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    field_->setFocus();
    // The caret stands between the two digits, so the place of a typed 5 shows: 152 is at the
    // caret, while 125 would be at the end and 512 at the start.
    field_->setCursorPosition(1);
    QCoreApplication::processEvents();
  }
  // The key of that character (0 .. 9, *, #).
  MTBButtonRecord* Key(char c) {
    // A key is known by the character in its wParam. The cast to uint8_t matches the way that
    // character is stored, and a character without a key gives nullptr.
    for (int i = 0; i < keypad_->Buttons().GetCount(); ++i)
      if (keypad_->ButtonAt(i)->wParam == uint8_t(c)) return keypad_->ButtonAt(i);
    return nullptr;
  }
  Owner form_;
  QLineEdit* field_;
  MToolbar* keypad_;
};

TEST_F(KeypadTest, ClickTypesAtTheCaretAndTheFieldKeepsTheFocus) {
  QTest::mouseClick(keypad_, Qt::LeftButton, {}, Centre(Key('5')));
  // Read without processing events, so the character must have reached the field before the click
  // returned.
  EXPECT_EQ(field_->text(), "152");
  EXPECT_EQ(field_->cursorPosition(), 2);
  EXPECT_TRUE(field_->hasFocus());
  EXPECT_EQ(QApplication::focusWidget(), field_);
}

TEST_F(KeypadTest, ReleasingOutsideTypesNothingComingBackTypesOnce) {
  // The point lies outside the keypad. The moves are sent to the keypad directly, as a held mouse
  // button would have them delivered.
  QPoint five = Centre(Key('5')), away(-5, -5);
  QTest::mousePress(keypad_, Qt::LeftButton, {}, five);
  QTest::mouseMove(keypad_, away);
  EXPECT_FALSE(Key('5')->Has(kTBStatePressed));  // popped up
  // The place of the release decides: outside the key nothing is typed, however the press began.
  QTest::mouseRelease(keypad_, Qt::LeftButton, {}, away);
  EXPECT_EQ(field_->text(), "12");
  QTest::mousePress(keypad_, Qt::LeftButton, {}, five);
  QTest::mouseMove(keypad_, away);
  QTest::mouseMove(keypad_, five);
  EXPECT_TRUE(Key('5')->Has(kTBStatePressed));  // down again
  QTest::mouseRelease(keypad_, Qt::LeftButton, {}, five);
  EXPECT_EQ(field_->text(), "152");
}

TEST_F(KeypadTest, DoubleClickTypesTwice) {
  // Through the window, as the desktop delivers them: the second press becomes a double click.
  QPoint at = keypad_->mapTo(&form_, Centre(Key('#')));
  QTest::mouseDClick(form_.windowHandle(), Qt::LeftButton, {}, at);
  // Both characters go in at the caret, which then stands behind them. The second double click
  // below adds just one more, giving 1###2.
  EXPECT_EQ(field_->text(), "1##2");
  // Without double-click presses the second click of a double click is lost.
  keypad_->SetDoubleClickPresses(false);
  QTest::mouseDClick(form_.windowHandle(), Qt::LeftButton, {}, at);
  EXPECT_EQ(field_->text(), "1###2");
}

TEST_F(KeypadTest, RightButtonDoesNothing) {
  QTest::mouseClick(keypad_, Qt::RightButton, {}, Centre(Key('0')));
  EXPECT_EQ(field_->text(), "12");
  EXPECT_FALSE(Key('0')->Has(kTBStatePressed));
}

TEST_F(KeypadTest, FocusGivenToTheKeypadGoesBackToTheField) {
  keypad_->setFocus();
  // The focus may be handed back through the event queue, so the events are processed before the
  // check.
  QCoreApplication::processEvents();
  EXPECT_TRUE(field_->hasFocus());
}

TEST_F(KeypadTest, FourRowsOfThreeKeysShareTheirBorders) {
  const DialogBaseUnits u = GetDialogBaseUnits();  // the system font's, not the form's
  // With base units of 8 x 16, for example, w = 19 * 8 / 4 = 38 and h = 19 * 16 / 8 - 5 = 33.
  // Neighbouring keys are then 37 and 32 pixels apart, so they overlap by the one pixel of their
  // shared border.
  const int w = 19 * u.x / 4, h = 19 * u.y / 8 - 5;
  const char order[] = "123456789*0#";
  ASSERT_EQ(keypad_->Buttons().GetCount(), 12);
  for (int i = 0; i < 12; ++i) {
    const MTBButtonRecord* b = keypad_->ButtonAt(i);
    EXPECT_EQ(b->wParam, uint8_t(order[i]));
    // A key sends what a keyboard would: WM_CHAR with the character in wParam and a repeat count
    // of 1 in lParam.
    EXPECT_EQ(b->message, WM_CHAR);
    EXPECT_EQ(b->lParam, 1);
    EXPECT_EQ(b->left, (i % 3) * (w - 1));
    EXPECT_EQ(b->top, 2 + (i / 3) * (h - 1));  // the first row stays at the initial gap
    EXPECT_EQ(b->Width(), w);
    EXPECT_EQ(b->Height(), h);
  }
  // A digit's icon is 101 plus the digit, so 2 has 103 and 9 has 110. The tests of the pictures
  // rely on this.
  EXPECT_EQ(keypad_->ButtonAt(10)->iconId, 101);  // "0"
  // One pixel of play covers the rounding when a width is odd.
  EXPECT_NEAR(keypad_->geometry().center().x(), form_.width() / 2, 1);
}

TEST_F(KeypadTest, KeysOfEqualWidthLookAlikeAndAPressedKeyIsSunken) {
  QImage idle = keypad_->grab().toImage();
  const MTBButtonRecord* one = Key('1');
  const MTBButtonRecord* two = Key('2');
  // The frames (outside the icon) match pixel for pixel.
  EXPECT_EQ(idle.pixel(one->left + 1, one->top + 1), qRgb(255, 255, 255));
  EXPECT_EQ(idle.pixel(two->left + 1, two->top + 1), qRgb(255, 255, 255));
  // The same point near the lower right corner of either key, measured from the key's own edges.
  EXPECT_EQ(idle.pixel(one->right - 2, one->bottom - 3),
            idle.pixel(two->right - 2, two->bottom - 3));
  QTest::mousePress(keypad_, Qt::LeftButton, {}, Centre(two));
  // Taken while the mouse button is down: the corner that was highlight white is now shadow gray.
  QImage pressed = keypad_->grab().toImage();
  EXPECT_EQ(pressed.pixel(two->left + 1, two->top + 1), qRgb(128, 128, 128));
  QTest::mouseRelease(keypad_, Qt::LeftButton, {}, Centre(two));
}

// Each key shows its own picture, black on the face, at the size of a screen's icon; a
// high-density screen gets a sharper picture of the same key, not a scaled one.
TEST_F(KeypadTest, EveryKeyShowsItsOwnPictureAtEachScreenDensity) {
  QImage idle = keypad_->grab().toImage();
  // Marks the black pixels of a key, row by row. The margin of 3 pixels leaves the frame out, and
  // because the keys are of one size, two results can be compared directly.
  auto inkOf = [&](const MTBButtonRecord* b) {
    std::vector<bool> ink;
    for (int y = b->top + 3; y < b->bottom - 3; ++y)
      for (int x = b->left + 3; x < b->right - 3; ++x)
        ink.push_back(idle.pixel(x, y) == qRgb(0, 0, 0));
    return ink;
  };
  std::vector<std::vector<bool>> seen;
  for (char c : std::string("0123456789*#")) {
    std::vector<bool> ink = inkOf(Key(c));
    // Rules out a blank key, which could otherwise pass the comparison as different from the rest.
    EXPECT_GT(std::count(ink.begin(), ink.end(), true), 10) << c;
    for (const auto& other : seen) EXPECT_NE(ink, other) << c;
    seen.push_back(ink);
  }
  const QIcon two = FindIconResource("#103");
  const QImage normal = two.pixmap(QSize(32, 32)).toImage();
  const QImage dense = two.pixmap(QSize(64, 64)).toImage();
  EXPECT_EQ(normal.size(), QSize(32, 32));
  EXPECT_EQ(dense.size(), QSize(64, 64));
  // Plain scaling repeats every pixel of the small picture, which is what the dense one would be
  // if it had been made from it.
  EXPECT_NE(dense, normal.scaled(64, 64));
}

// Keys 2 to 9 show their letters under the digit: one mark per letter, none left out.
TEST_F(KeypadTest, KeysShowEachOfTheirLetters) {
  // Entry 0 belongs to key 2, hence digit - 2 below. Q and Z are on no key, so every entry has
  // three letters.
  const char* letters[] = {"ABC", "DEF", "GHI", "JKL", "MNO", "PRS", "TUV", "WXY"};
  for (int digit = 2; digit <= 9; ++digit) {
    const QImage picture =
        FindIconResource("#" + std::to_string(101 + digit)).pixmap(QSize(32, 32)).toImage();
    // Columns with ink in the band under the digit, counted as runs.
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < picture.width(); ++x) {
      bool ink = false;
      // The picture is transparent where there is no ink, so any alpha above 0 counts. Row 21
      // begins the band under the digit.
      for (int y = 21; y < picture.height(); ++y) ink = ink || qAlpha(picture.pixel(x, y)) != 0;
      // A run begins where a column with ink follows one without: columns 0110100110 give three
      // runs. Two letters that touched would count as one and fail the check.
      if (ink && !inRun) ++runs;
      inRun = ink;
    }
    EXPECT_EQ(runs, int(std::strlen(letters[digit - 2]))) << digit;
  }
}

// A size off the 32-pixel grid (a small icon, a screen at 1.5 times) shows the whole key, its
// letters included, inside the picture.
TEST_F(KeypadTest, KeyPicturesOfOtherSizesShowTheWholeKey) {
  for (int size : {16, 24, 48}) {
    const QImage picture = FindIconResource("#103").pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(picture.size(), QSize(size, size));
    // The box starts inside out, so a picture without ink leaves top = size and bottom = -1 and
    // fails the height check.
    int top = size, bottom = -1, left = size, right = -1;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (qAlpha(picture.pixel(x, y)) > 0) {
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    // Ink in the outermost row or column would mean that the key may be cut off. For size 16 it
    // has to stay within 1 to 14 on both axes and span more than 8 rows.
    EXPECT_GT(top, 0) << size;
    EXPECT_LT(bottom, size - 1) << size;
    EXPECT_GT(left, 0) << size;
    EXPECT_LT(right, size - 1) << size;
    EXPECT_GT(bottom - top, size / 2) << size << ": the key fills its picture";
  }
}

// ---- a toolbar of group, toggle and plain text buttons posting to its owner

class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseClassicLook();
    owner_.resize(300, 80);
    bar_ = new MToolbar(&owner_);
    bar_->setGeometry(0, 0, 300, 40);
    bar_->SetButtonSize(40, 30);
    // The tests name the buttons by position: 0 and 1 are the group, 2 is the toggle and 3 the
    // plain button, with commands 11 to 14.
    bar_->AddTextButton("A", {.command = 11, .style = kTBStyleGroup});
    bar_->AddTextButton("B", {.command = 12, .style = kTBStyleGroup});
    bar_->AddTextButton("T", {.command = 13, .style = kTBStyleToggle});
    bar_->AddTextButton("P", {.command = 14});
    owner_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner_));
    QCoreApplication::processEvents();
    // Drops whatever was posted while the toolbar was set up and shown, so a test counts its own
    // messages only.
    owner_.got.clear();
  }
  // The toolbar posts to its owner, so the events have to be processed before the owner's record
  // is complete.
  void Click(int index) {
    QTest::mouseClick(bar_, Qt::LeftButton, {}, Centre(bar_->ButtonAt(index)));
    QCoreApplication::processEvents();
  }
  // Reads the commands that reached the owner, oldest first. Those delivered to another target do
  // not appear here.
  std::vector<uint32_t> Commands() {
    std::vector<uint32_t> commands;
    for (const Owner::Message& m : owner_.Of(WM_COMMAND)) commands.push_back(m.wParam);
    return commands;
  }
  Owner owner_;
  MToolbar* bar_;
};

TEST_F(ToolbarTest, GroupButtonFiresOnlyWhenNotCheckedAndUnchecksTheOthers) {
  // The first click checks A and fires 11, the second finds A already checked and fires nothing,
  // and the click on B fires 12 and takes the check from A.
  Click(0);
  Click(0);
  Click(1);
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{11, 12}));
  EXPECT_FALSE(bar_->ButtonAt(0)->Has(kTBStateChecked));
  EXPECT_TRUE(bar_->ButtonAt(1)->Has(kTBStateChecked));
}

TEST_F(ToolbarTest, ToggleFlipsAndFiresEachTime) {
  Click(2);
  EXPECT_TRUE(bar_->ButtonAt(2)->Has(kTBStateChecked));
  Click(2);
  EXPECT_FALSE(bar_->ButtonAt(2)->Has(kTBStateChecked));
  EXPECT_EQ(Commands(), (std::vector<uint32_t>{13, 13}));
}

TEST_F(ToolbarTest, PressPostsSelectSevenAndHoverOverIdleToolbarPostsEight) {
  QTest::mouseMove(bar_, Centre(bar_->ButtonAt(3)));
  // Well to the right of the four buttons of width 40, but still on the toolbar.
  QTest::mouseMove(bar_, QPoint(290, 35));
  QCoreApplication::processEvents();
  Click(3);
  std::vector<Owner::Message> selects = owner_.Of(ToolbarSelectMessage());
  // The click may bring moves of its own, so the count is a lower bound and the press is looked
  // for at the end.
  ASSERT_GE(selects.size(), 3u);
  EXPECT_EQ(selects[0].wParam, 14u);
  // The upper 16 bits of lParam tell the kind of notice, a move or a press; wParam names the
  // button's command.
  EXPECT_EQ(selects[0].lParam >> 16, kToolbarSelectMove);
  EXPECT_EQ(selects[1].wParam, 0u);  // no button under the pointer
  EXPECT_EQ(selects[1].lParam >> 16, kToolbarSelectMove);
  EXPECT_EQ(selects.back().wParam, 14u);
  EXPECT_EQ(selects.back().lParam >> 16, kToolbarSelectPress);
  EXPECT_NE(ToolbarSelectMessage(), 0u);
}

TEST_F(ToolbarTest, DisabledButtonIsNotPressedButThePressIsStillNotified) {
  // Clears the one flag and leaves the button's other state as it was.
  bar_->ButtonAt(3)->state &= ~kTBStateEnabled;
  Click(3);
  EXPECT_TRUE(Commands().empty());
  ASSERT_EQ(owner_.Of(ToolbarSelectMessage()).size(), 1u);
}

TEST_F(ToolbarTest, TargetThatIsGoneMakesTheButtonPostItsCommandToTheOwner) {
  auto* target = new Owner;
  bar_->SetTarget(target);
  Click(3);
  ASSERT_EQ(target->Of(WM_COMMAND).size(), 1u);  // sent: already there
  EXPECT_EQ(target->Of(WM_COMMAND)[0].wParam, 14u);
  // The toolbar has to notice by itself that its target is gone, since SetTarget is not called
  // again.
  delete target;
  Click(3);
  // Exactly one command: the first click went to the target and did not reach the owner as well.
  EXPECT_EQ(Commands(), std::vector<uint32_t>{14});
}

TEST_F(ToolbarTest, CancelModeReleasesTheHeldButtonWithoutFiring) {
  QTest::mousePress(bar_, Qt::LeftButton, {}, Centre(bar_->ButtonAt(3)));
  EXPECT_TRUE(bar_->ButtonAt(3)->Has(kTBStatePressed));
  bar_->CancelMode();
  EXPECT_FALSE(bar_->ButtonAt(3)->Has(kTBStatePressed | kTBStateHeldLeft));
  // The mouse button comes up after the cancel, still over the button, and must not fire it.
  QTest::mouseRelease(bar_, Qt::LeftButton, {}, Centre(bar_->ButtonAt(3)));
  QCoreApplication::processEvents();
  EXPECT_TRUE(Commands().empty());
}

TEST_F(ToolbarTest, CommandUpdateEnablesAndChecksFromTheOwnersAnswers) {
  bar_->UpdateCommandStates([](unsigned command) -> std::optional<MToolbar::CommandState> {
    // The first value enables the button and the second checks it. Commands 11 and 13 get no
    // answer.
    if (command == 12) return MToolbar::CommandState{true, true};
    if (command == 14) return MToolbar::CommandState{false, true};
    return std::nullopt;
  });
  EXPECT_TRUE(bar_->ButtonAt(1)->Has(kTBStateChecked));
  EXPECT_FALSE(bar_->ButtonAt(3)->Has(kTBStateEnabled));
  EXPECT_FALSE(bar_->ButtonAt(3)->Has(kTBStateChecked));  // not a group button
}

TEST(ToolbarFontTest, SharedFontLivesWhileAToolbarDoes) {
  // Compared as a difference, so toolbars that live elsewhere do not matter.
  int before = MToolbar::SharedFontUsers();
  {
    QWidget owner;
    auto* a = new MToolbar(&owner);
    auto* b = new MToolbar(&owner);
    EXPECT_EQ(MToolbar::SharedFontUsers(), before + 2);
    // Deleting a child takes it out of its parent, so the owner later deletes b alone, at the end
    // of the block.
    delete a;
    EXPECT_EQ(MToolbar::SharedFontUsers(), before + 1);
    (void)b;
  }
  EXPECT_EQ(MToolbar::SharedFontUsers(), before);
}

TEST(ButtonRecordTest, RecordsCompareByCommandAndAreMadeByClassName) {
  MTBButtonRecord a, b;
  a.command = 5;
  b.command = 5;
  // The types now differ, yet the records still count as equal, because the command alone decides.
  b.type = kTBIconButton;
  EXPECT_TRUE(a.IsEqual(b));
  b.command = 7;
  // Command 5 sorts before 7, hence a result below 0.
  EXPECT_LT(a.Compare(b), 0);
  const MClass* cls = MClass::FromName("MTBButtonRecord");
  ASSERT_NE(cls, nullptr);
  // create returns the base type, so the cast is what proves that the name led to the right class.
  MObject* made = cls->create();
  auto* record = dynamic_cast<MTBButtonRecord*>(made);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->type, 0);
  EXPECT_EQ(record->command, 0);
  // Gives the object back through Release instead of delete, and through the pointer that create
  // returned.
  made->Release();
}

}  // namespace
}  // namespace zelp
