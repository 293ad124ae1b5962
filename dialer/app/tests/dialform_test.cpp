// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial form on the offscreen platform: loading the phone list with the remembered number and
// name, the rule between the names list and the number field, Dial and Clear, and the keys that
// must change nothing.
#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>
#include <QTest>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "controls/mtoolbar.h"
#include "dialer/app/dialform.h"
#include "dialer/ui/tests/modalanswer.h"
#include "dialer/app/tests/programdirectory.h"
#include "dialer/modem/dialdialog.h"
#include "platform/comm/simport.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/messagebox.h"
#include "platform/profile.h"
#include "resources/zelpdial/dialogs.h"

namespace zelp {
namespace {

// Calls seen() as each paint event reaches the watched widget, before the widget paints.
class PaintWatch : public QObject {
 public:
  // A QObject that is destroyed stops being an event filter, so the watch may go before the widget
  // does. Callers declare it after the form, and it then dies first, together with whatever its
  // lambda refers to.
  PaintWatch(QWidget* widget, std::function<void()> seen) : seen_(std::move(seen)) {
    widget->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) seen_();
    // False passes the event on, so the widget still paints. True would swallow the event and
    // leave the widget undrawn.
    return false;
  }

 private:
  std::function<void()> seen_;
};

// COM1 is a simulated modem, so that Dial opens a working Dial dialog.
class DialFormTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    MarkModemConfigured();
    AttachSimModem(1);
  }
  void TearDown() override {
    DetachSimModem(1);
    ProgramDirectoryTest::TearDown();
  }
  // The text replaces the whole INI file, so the modem mark that SetUp made before it is made
  // again after the write.
  void WriteSettings(const std::string& text) {
    WriteProgramFile("ZELPDIAL.INI", text);
    MarkModemConfigured();
  }
  // Dial, with the Dial dialog it opens closed as soon as it is up.
  static void DialAndClose(ADialForm& form) {
    // The answer has to be armed before Dial: the dialog is modal, and Dial does not return until
    // it is closed. Tests can therefore read the stored settings as soon as this helper returns.
    AnswerNextModal<ADialDialog>([](ADialDialog& dialog) { dialog.CloseDialog(); });
    form.Dial();
  }
  std::string Setting(const char* key) {
    char buffer[256];
    GetPrivateProfileString("ZELP Dialer", key, "<none>", buffer, sizeof buffer,
                            settingsFile_.GetText());
    return buffer;
  }
  // The form as the main window makes it: the list arrives with the posted command 503.
  std::unique_ptr<ADialForm> LoadedForm() {
    auto form = std::make_unique<ADialForm>(nullptr, settingsFile_);
    EXPECT_TRUE(form->Built());
    // The form is not shown here, so this one round of events runs the posted command, and the
    // list and remembered values are in place on return. Settings and list files must be written
    // before the call.
    QCoreApplication::processEvents();
    return form;
  }
  static QStringList Names(const ADialForm& form) {
    QStringList names;
    for (int i = 0; i < form.Names()->count(); ++i) names << form.Names()->itemText(i);
    return names;
  }
};

TEST_F(DialFormTest, ListArrivesOnceTheFormRunsItsPostedCommand) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  ADialForm form(nullptr, settingsFile_);
  EXPECT_EQ(form.Names()->count(), 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(Names(form), QStringList{"Ann"});
}

// A form on screen paints its first frame before it reads the list; a number typed before the
// list arrived stays, else the remembered one is put back.
TEST_F(DialFormTest, ShownFormPaintsFirstAndKeepsANumberTypedBeforeTheList) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\nBob,222\r\n");
  WriteSettings("[ZELP Dialer]\r\nLastNumber=555\r\nLastName=Bob\r\n");
  // The empty string types nothing, so the first round takes the remembered values: LastName=Bob
  // selects row 1, and its number 222 replaces LastNumber 555. In the second round the typed 42
  // wins over both, and no name is selected although Bob would match.
  for (const char* typed : {"", "42"}) {
    SCOPED_TRACE(typed);
    ADialForm form(nullptr, settingsFile_);
    // -1 means no paint yet. Only the first paint is recorded, since later frames may well come
    // after the list has arrived.
    int namesAtFirstPaint = -1;
    PaintWatch watch(&form, [&] {
      if (namesAtFirstPaint < 0) namesAtFirstPaint = form.Names()->count();
    });
    form.show();
    QTest::keyClicks(form.Number(), typed);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.ListLoaded(); }));
    EXPECT_EQ(namesAtFirstPaint, 0);
    EXPECT_EQ(Names(form), (QStringList{"Ann", "Bob"}));
    if (*typed) {
      EXPECT_EQ(form.Number()->text(), QString(typed));
      EXPECT_EQ(form.Names()->currentIndex(), -1);
    } else {
      EXPECT_EQ(form.Number()->text(), "222");
      EXPECT_EQ(form.Names()->currentIndex(), 1);
    }
  }
}

TEST_F(DialFormTest, NoListAndNoOldListGivesAnEmptyListAndTheLastNumber) {
  WriteSettings("[ZELP Dialer]\r\nLastNumber=555-0000\r\n");
  auto form = LoadedForm();
  EXPECT_EQ(form->Names()->count(), 0);
  EXPECT_EQ(form->Number()->text(), "555-0000");
  EXPECT_EQ(form->Names()->currentIndex(), -1);
  // Having nothing to load or convert must not leave an empty list file behind.
  EXPECT_FALSE(ProgramFileExists("ZELPDIAL.CSV"));
}

TEST_F(DialFormTest, OldListIsConvertedAndShownWhenThereIsNoCsv) {
  // In the old list 0xFE stands between name and number, and a NUL ends the entry. The literal is
  // split after \xFE because a hex escape takes in all the hex digits that follow, so the 555
  // would become part of it. The NUL is added as a char, since the conversion from a literal stops
  // at the first NUL.
  WriteProgramFile("DIALER.DPN", std::string("Smith, John\xFE"
                                             "555-1234") +
                                     '\0');
  auto form = LoadedForm();
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "\"Smith, John\",555-1234\r\n");
  EXPECT_EQ(Names(*form), QStringList{"Smith, John"});
  form->PickName(0);
  EXPECT_EQ(form->Number()->text(), "555-1234");
}

TEST_F(DialFormTest, ListKeepsFileOrderAndEachNameItsNumber) {
  // Five lines give four entries, as the blank one is skipped. In the unquoted "Smith,
  // John,555-1234" the last comma parts the number from the name, and the space after the inner
  // comma is lost, which gives "Smith,John".
  WriteProgramFile("ZELPDIAL.CSV", "Zed,9\r\nSmith, John,555-1234\r\n\r\n555-7777\r\nAnn,1\r\n");
  auto form = LoadedForm();
  EXPECT_EQ(Names(*form), (QStringList{"Zed", "Smith,John", "555-7777", "Ann"}))
      << "a line with only a number shows as that number";
  const char* numbers[] = {"9", "555-1234", "555-7777", "1"};
  for (int i = 0; i < 4; ++i) {
    form->PickName(i);
    EXPECT_EQ(form->Number()->text(), numbers[i]) << i;
  }
}

// An entry without a name dials with no name, and is picked again at the next start by the
// number it shows.
TEST_F(DialFormTest, NumberOnlyEntryDialsWithoutANameAndIsPickedAgain) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n555-7777\r\n");
  {
    auto form = LoadedForm();
    // In Qt, setCurrentIndex does not emit activated, the signal of a user's pick, so PickName is
    // called as well to fill in the number.
    form->Names()->setCurrentIndex(1);
    form->PickName(1);
    AnswerNextModal<ADialDialog>([](ADialDialog& dialog) {
      EXPECT_EQ(dialog.Session().Name(), "");
      EXPECT_EQ(dialog.Session().DialString(), "555-7777");
      dialog.CloseDialog();
    });
    form->Dial();
  }
  // The text shown in the list is stored, although the session had no name. At the next start that
  // text matches row 1, which is how an entry without a name is found again.
  EXPECT_EQ(Setting("LastName"), "555-7777");
  auto again = LoadedForm();
  EXPECT_EQ(again->Names()->currentIndex(), 1);
  EXPECT_EQ(again->Number()->text(), "555-7777");
}

// "sm" fits both SMITH in row 1 and Smith in row 2. The earlier row wins, so the field shows 2 and
// not 3 or the remembered 999.
TEST_F(DialFormTest, LastNameSelectsTheFirstEntryBeginningWithItInAnyCase) {
  WriteProgramFile("ZELPDIAL.CSV", "Adams,1\r\nSMITH,2\r\nSmith,3\r\n");
  WriteSettings("[ZELP Dialer]\r\nLastNumber=999\r\nLastName=sm\r\n");
  auto form = LoadedForm();
  EXPECT_EQ(form->Names()->currentIndex(), 1);
  EXPECT_EQ(form->Number()->text(), "2") << "the entry's number replaces LastNumber";
}

TEST_F(DialFormTest, LastNameWithoutAMatchLeavesTheLastNumber) {
  WriteProgramFile("ZELPDIAL.CSV", "Adams,1\r\n");
  WriteSettings("[ZELP Dialer]\r\nLastNumber=999\r\nLastName=Zed\r\n");
  auto form = LoadedForm();
  EXPECT_EQ(form->Names()->currentIndex(), -1);
  EXPECT_EQ(form->Number()->text(), "999");
}

TEST_F(DialFormTest, TypingAfterPickingANameRemovesTheSelection) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\nBob,222\r\n");
  auto form = LoadedForm();
  form->show();
  form->Names()->setCurrentIndex(1);
  // The signal is emitted by hand because setCurrentIndex alone does not count as a pick by the
  // user.
  emit form->Names()->activated(1);  // the user's pick
  EXPECT_EQ(form->Number()->text(), "222");
  EXPECT_EQ(form->Names()->currentIndex(), 1);
  // With the caret after the first digit of 222, typing 5 gives 2522. Text appended at the end
  // would give 2225, so the result also shows where the digit went.
  form->Number()->setCursorPosition(1);
  QTest::keyClick(form->Number(), Qt::Key_5);
  EXPECT_EQ(form->Number()->text(), "2522") << "the digit goes in at the caret";
  EXPECT_EQ(form->Names()->currentIndex(), -1);
}

TEST_F(DialFormTest, KeypadKeyAfterPickingANameTypesAtTheCaretAndRemovesTheSelection) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\nBob,222\r\n");
  auto form = LoadedForm();
  form->show();
  // The geometry checks and the click point below need the sizes that the window has once it is on
  // screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  MToolbar* keypad = form->Keypad();
  ASSERT_NE(keypad, nullptr);
  EXPECT_LT(keypad->geometry().bottom(), form->Control(IDOK)->y()) << "above the buttons";
  EXPECT_GT(keypad->y(), form->Control(IDC_NUMBER)->geometry().bottom()) << "below the field";
  form->Names()->setCurrentIndex(1);
  emit form->Names()->activated(1);
  form->Number()->setFocus();
  form->Number()->setCursorPosition(1);
  // The middle key of the second row is 5.
  QPoint five(keypad->width() / 2, keypad->height() * 3 / 8);
  // The point lies 3/8 of the way down, the middle of the second of four equal rows (1.5 / 4).
  // This check makes sure that it hits a button and not a gap, so that a changed layout fails here
  // and not at the text below.
  ASSERT_GE(keypad->HitTest(five), 0);
  QTest::mouseClick(keypad, Qt::LeftButton, {}, five);
  // Waits for the text, as the digit need not be in the field by the time the click returns.
  EXPECT_TRUE(QTest::qWaitFor([&] { return form->Number()->text() == "2522"; }))
      << form->Number()->text().toStdString();
  EXPECT_EQ(form->Names()->currentIndex(), -1);
  EXPECT_EQ(QApplication::focusWidget(), form->Number()) << "the focus stays in the field";
}

TEST_F(DialFormTest, ChoosingANameWithTheKeyboardShowsItsNumber) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\nBob,222\r\n");
  auto form = LoadedForm();
  form->show();
  form->Names()->setFocus();
  // Nothing is selected after loading, so Down goes from -1 to row 0 and not to row 1.
  QTest::keyClick(form->Names(), Qt::Key_Down);
  EXPECT_EQ(form->Names()->currentIndex(), 0);
  EXPECT_EQ(form->Number()->text(), "111");
}

TEST_F(DialFormTest, NumberFieldHoldsAtMost255Characters) {
  auto form = LoadedForm();
  form->Number()->setText(QString(300, '1'));
  EXPECT_EQ(form->Number()->text().size(), 255);
}

TEST_F(DialFormTest, DialStoresTheNumberAndTheSelectedNameOrAnEmptyOne) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  // The old name must be overwritten with an empty one when a number is dialled without a
  // selection. If it stayed, a matching entry would replace the dialled number at the next start.
  WriteSettings("[ZELP Dialer]\r\nLastName=Old\r\n");
  auto form = LoadedForm();
  form->Number()->setText("555-1234");
  DialAndClose(*form);
  EXPECT_EQ(Setting("LastNumber"), "555-1234");
  EXPECT_EQ(Setting("LastName"), "");

  form->PickName(0);
  form->Names()->setCurrentIndex(0);
  DialAndClose(*form);
  EXPECT_EQ(Setting("LastNumber"), "111");
  EXPECT_EQ(Setting("LastName"), "Ann");
}

// The number is dialled all the same; the user hears of the failed save once, not at every dial.
TEST_F(DialFormTest, NumberThatCannotBeRememberedIsDialledAndTheFailureSaidOnce) {
  const std::filesystem::path ini = programDir_ / "ZELPDIAL.INI";
  // This overload of permissions throws when the file does not exist. The test writes no settings
  // of its own, so it counts on SetUp having left an INI file.
  std::filesystem::permissions(ini, std::filesystem::perms(0444));
  auto form = LoadedForm();
  form->Number()->setText("555-1234");
  bool dialled = false;
  // Both the dialog's answer and the box's reply are set up before Dial, because both windows open
  // and close while that call runs.
  AnswerNextModal<ADialDialog>([&](ADialDialog& dialog) {
    dialled = dialog.Session().DialString() == "555-1234";
    dialog.CloseDialog();
  });
  {
    MessageBoxReplies replies;
    replies.Push("The settings could not be saved to C:\\ZELP\\ZELPDIAL.INI.",
                 MB_OK | MB_ICONEXCLAMATION, IDOK);
    form->Dial();
  }
  EXPECT_TRUE(dialled);
  EXPECT_EQ(Setting("LastNumber"), "<none>");
  MessageBoxReplies none;  // a second box would fail here
  DialAndClose(*form);
  // Clear has to store the emptied values, so this is the third save that fails on the same form,
  // and it too must stay silent.
  form->Clear();
  std::filesystem::permissions(ini, std::filesystem::perms(0644));
}

TEST_F(DialFormTest, EnterDialsTheStoredNumberAndNameInTheDialDialog) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  auto form = LoadedForm();
  form->show();
  form->Names()->setCurrentIndex(0);
  emit form->Names()->activated(0);
  // The checks in the handler run only if a dialog opens. Without this flag the test could pass
  // them when Enter did nothing.
  bool opened = false;
  AnswerNextModal<ADialDialog>([&](ADialDialog& dialog) {
    opened = true;
    EXPECT_EQ(dialog.parentWidget(), form.get());
    EXPECT_EQ(dialog.SettingsFile(), "C:\\ZELP\\ZELPDIAL.INI");
    EXPECT_EQ(dialog.Session().Name(), "Ann");
    EXPECT_EQ(dialog.Session().DialString(), "111");
    dialog.CloseDialog();
  });
  form->Number()->setFocus();
  QTest::keyClick(form->Number(), Qt::Key_Return);  // Enter in the form is Dial
  EXPECT_TRUE(opened);
  EXPECT_EQ(Setting("LastNumber"), "111");
  EXPECT_EQ(Setting("LastName"), "Ann");
}

TEST_F(DialFormTest, ClearEmptiesTheRememberedValuesAndTheFieldAndFocusesIt) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  WriteSettings("[ZELP Dialer]\r\nLastNumber=111\r\nLastName=Ann\r\n");
  auto form = LoadedForm();
  ASSERT_EQ(form->Names()->currentIndex(), 0);
  form->show();
  // The focus starts on the names list, so that finding it in the number field at the end shows
  // that Clear moved it.
  form->Names()->setFocus();
  QTest::mouseClick(qobject_cast<QPushButton*>(form->Control(502)), Qt::LeftButton);
  EXPECT_EQ(form->Number()->text(), "");
  EXPECT_EQ(form->Names()->currentIndex(), -1);
  EXPECT_EQ(Setting("LastNumber"), "");
  EXPECT_EQ(Setting("LastName"), "");
  EXPECT_EQ(form->focusWidget(), form->Number());
}

TEST_F(DialFormTest, EscapeInTheFormChangesNothing) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\nBob,222\r\n");
  auto form = LoadedForm();
  form->show();
  form->Names()->setCurrentIndex(1);
  emit form->Names()->activated(1);
  for (QWidget* target :
       {static_cast<QWidget*>(form->Number()), static_cast<QWidget*>(form->Names())}) {
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Number()->text(), "222");
    EXPECT_EQ(form->Names()->currentIndex(), 1);
  }
  EXPECT_EQ(Setting("LastNumber"), "<none>");
}

TEST_F(DialFormTest, ReloadListRereadsTheFileAndRestoresTheRememberedNumber) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  auto form = LoadedForm();
  form->Number()->setText("555");
  // Dialling stores 555 with an empty name. The reload therefore finds no entry to select and puts
  // 555 back, over the text that was typed but not dialled. On the first load, by contrast, typed
  // text is kept.
  DialAndClose(*form);
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\nBob,222\r\n");
  form->Number()->setText("typed, not dialed");
  form->ReloadList();
  EXPECT_EQ(Names(*form), (QStringList{"Ann", "Bob"}));
  EXPECT_EQ(form->Number()->text(), "555");
}

// The numbers array holds 16,383 entries: a longer list shows its first 16,383, and the form
// still works (the 16,384th entry would otherwise raise the array's out-of-memory error).
TEST_F(DialFormTest, ListOfMoreThan16383EntriesShowsTheFirst16383) {
  std::string csv;
  // Each name and number is made from its row, 0 to 16383, so any shift between the two lists
  // would show. The last entry, N16383, is the one that has to be dropped.
  for (int i = 0; i < 16384; ++i) csv += "N" + std::to_string(i) + "," + std::to_string(i) + "\r\n";
  WriteProgramFile("ZELPDIAL.CSV", csv);
  // N16382 is the last entry that fits, so selecting it at load checks the search and the number
  // lookup at the very edge of the array.
  WriteSettings("[ZELP Dialer]\r\nLastName=N16382\r\n");
  auto form = LoadedForm();
  ASSERT_EQ(form->Names()->count(), 16383);
  EXPECT_EQ(form->Numbers().GetCount(), 16383);
  EXPECT_EQ(form->Names()->itemText(16382), "N16382");
  EXPECT_EQ(form->Names()->currentIndex(), 16382);
  EXPECT_EQ(form->Number()->text(), "16382");
  form->PickName(0);
  EXPECT_EQ(form->Number()->text(), "0");
}

}  // namespace
}  // namespace zelp

namespace zelp {
namespace {

// A key typed on the names list at a time of the test's choosing.
void TypeOnNames(ADialForm& form, const QString& text, uint64_t timeMs) {
  // The key code is 0, so only the text says what was typed. That lets letters be sent without
  // regard to the keyboard layout.
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
  // The pause between letters is judged by this time stamp, so a test can leave a long pause
  // without waiting for it.
  press.setTimestamp(timeMs);
  QApplication::sendEvent(form.Names(), &press);
}

TEST_F(DialFormTest, LettersTypedOnTheNamesListFindTheFirstNameThatStartsWithThem) {
  WriteProgramFile("ZELPDIAL.CSV",
                   "Zed,9\r\nJosé Núñez,555-1234\r\nJoseph,555-2222\r\nBob,777\r\n");
  auto form = LoadedForm();
  // Half the interval keeps neighbouring letters in one search text. The "p" comes two whole
  // intervals after the "J" and still joins it, so the pause must be counted from the previous
  // letter and not from the first.
  const uint64_t quick = static_cast<uint64_t>(QApplication::keyboardInputInterval()) / 2;
  struct Step {
    const char* typed;
    uint64_t atMs;
    int selected;
    const char* number;
  };
  // The order matters, as each step adds to the text typed so far. "jose" stays on José in row 1,
  // "josep" moves to Joseph in row 2, and "josepq" fits nobody and leaves row 2 selected. The "b"
  // then comes far too late to join and finds Bob in row 3.
  const Step steps[] = {
      {"J", 1000, 1, "555-1234"},  // case ignored
      {"o", 1000 + quick, 1, "555-1234"},
      {"s", 1000 + 2 * quick, 1, "555-1234"},
      {"e", 1000 + 3 * quick, 1, "555-1234"},  // the accent ignored
      {"p", 1000 + 4 * quick, 2, "555-2222"},  // "josep": the next name
      {"q", 1000 + 5 * quick, 2, "555-2222"},  // no name: the selection stays
      {"b", 100000, 3, "777"},                 // after a pause a new text
      {"z", 200000, 0, "9"},
  };
  for (const Step& step : steps) {
    TypeOnNames(*form, QString::fromUtf8(step.typed), step.atMs);
    EXPECT_EQ(form->Names()->currentIndex(), step.selected) << step.typed;
    EXPECT_EQ(form->Number()->text(), step.number) << step.typed;
  }
  // A new list is searched, not the old one's keys.
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\nZoë,2\r\n");
  form->ReloadList();
  // Zed was row 0 of the old list, while Zoë is row 1 of the new one, so a search in stale keys
  // would select the wrong row. The time is long after the last "z", which keeps the two letters
  // from joining into "zz".
  TypeOnNames(*form, "z", 300000);
  EXPECT_EQ(form->Names()->currentIndex(), 1);
  EXPECT_EQ(form->Number()->text(), "2");
}

}  // namespace
}  // namespace zelp
