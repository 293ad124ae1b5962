// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/dialogbuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QFontMetrics>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <array>
#include <gtest/gtest.h>

#include "platform/desktop/classiclook.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/dialogunits.h"
#include "platform/desktop/editcontrol.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/templatedialog.h"

namespace zelp {
namespace {

// Control 831 is the one in the two templates that does without this and sets WS_CHILD alone; the
// tests use it as the hidden control.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;

// The dial form, as the main window builds it.
// clang-format off
constexpr std::array kFormControls = {
    ControlTemplate{500, "COMBOBOX", "", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 1, 2, 75, 129},
    ControlTemplate{501, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 1, 16, 75, 12},
    ControlTemplate{1, "BUTTON", "Dial", kChild | BS_PUSHBUTTON | WS_TABSTOP, 1, 116, 37, 14},
    ControlTemplate{502, "BUTTON", "&Clear", kChild | BS_PUSHBUTTON | WS_TABSTOP, 39, 116, 38, 14},
};
// clang-format on
constexpr DialogTemplate kForm{
    300, "", WS_CHILD | WS_VISIBLE | DS_SETFONT, 0, 0, 78, 131, "", 8, "Helv", kFormControls};

// Every class and the styles the program's dialogs use.
// clang-format off
constexpr std::array kSampleControls = {
    ControlTemplate{IDC_STATIC, "BUTTON", "Modem Settings", kChild | BS_GROUPBOX, 4, 2, 150, 60},
    ControlTemplate{IDC_STATIC, "STATIC", "&Name:", kChild | SS_LEFT, 8, 12, 30, 8},
    ControlTemplate{800, "EDIT", "", kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP | WS_GROUP, 40, 10, 60, 12},
    ControlTemplate{801, "EDIT", "", kChild | WS_BORDER | ES_UPPERCASE | WS_TABSTOP, 40, 24, 60, 12},
    ControlTemplate{802, "EDIT", "", kChild | WS_BORDER | ES_PASSWORD | ES_READONLY, 40, 38, 60, 12},
    ControlTemplate{803, "EDIT", "", kChild | WS_BORDER | ES_MULTILINE | WS_VSCROLL | WS_TABSTOP, 104, 10, 46, 40},
    ControlTemplate{8045, "STATIC", "A & B", kChild | SS_CENTER | SS_NOPREFIX, 8, 64, 60, 8},
    ControlTemplate{810, "STATIC", "", kChild | SS_RIGHT, 70, 64, 30, 8},
    ControlTemplate{811, "STATIC", "", kChild | SS_BLACKFRAME, 104, 64, 30, 8},
    ControlTemplate{8047, "BUTTON", "Redial if busy", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 8, 76, 70, 10},
    ControlTemplate{812, "BUTTON", "Manual", kChild | BS_CHECKBOX | WS_TABSTOP, 80, 76, 50, 10},
    ControlTemplate{820, "BUTTON", "Tone", kChild | BS_AUTORADIOBUTTON | WS_TABSTOP | WS_GROUP, 8, 88, 40, 10},
    ControlTemplate{821, "BUTTON", "Pulse", kChild | BS_AUTORADIOBUTTON, 50, 88, 40, 10},
    ControlTemplate{822, "BUTTON", "Fast", kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 92, 88, 30, 10},
    ControlTemplate{823, "BUTTON", "Slow", kChild | BS_AUTORADIOBUTTON, 124, 88, 30, 10},
    ControlTemplate{8052, "LISTBOX", "", kChild | LBS_NOTIFY | LBS_SORT | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 8, 100, 80, 40},
    ControlTemplate{8028, "COMBOBOX", "", kChild | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 92, 100, 60, 60},
    ControlTemplate{830, "SCROLLBAR", "", kChild | SBS_VERT, 156, 10, 8, 60},
    ControlTemplate{831, "BUTTON", "Hidden", WS_CHILD | BS_PUSHBUTTON, 0, 0, 10, 10},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 8, 150, 40, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 52, 150, 40, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 96, 150, 40, 14},
};
// clang-format on
constexpr DialogTemplate kSample{0,
                                 "DIALOGSAMPLE",
                                 WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                 10,
                                 10,
                                 170,
                                 170,
                                 "Sample",
                                 8,
                                 "Helv",
                                 kSampleControls};

// Each test builds its own dialog or form from kForm, kSample or a local template, so widget state
// does not carry over. Control classes and templates that a test registers are not tied to a
// dialog and outlast it.
class DialogBuilderTest : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite and needs the QApplication to exist by then.
  static void SetUpTestSuite() { ApplyClassicLook(*qApp); }
};

// The expected pixels are computed from the font the template names (8 point Helv) instead of
// being written down, so the test holds whatever font metrics the machine has.
TEST_F(DialogBuilderTest, ControlsSitAtTheirDialogUnitsInPixels) {
  TemplateForm form(&kForm, nullptr);
  ASSERT_TRUE(form.Built());
  DialogBaseUnits units = BaseUnitsOf(DialogFont(8, "Helv"));
  EXPECT_EQ(DialogBaseUnitsOf(&form).x, units.x);
  // The form itself takes the template's 78 by 131 dialog units.
  EXPECT_EQ(form.size(), QSize(DialogXToPixels(78, units), DialogYToPixels(131, units)));
  EXPECT_EQ(form.Control(501)->geometry(), DialogRectToPixels(1, 16, 75, 12, units));
  EXPECT_EQ(form.Control(1)->geometry(), DialogRectToPixels(1, 116, 37, 14, units));
  EXPECT_EQ(form.Control(502)->geometry(), DialogRectToPixels(39, 116, 38, 14, units));
}

TEST_F(DialogBuilderTest, ComboTakesFieldHeightAndListsWhatTheTemplateHeightHolds) {
  TemplateForm form(&kForm, nullptr);
  auto* names = qobject_cast<ComboBox*>(form.Control(500));
  ASSERT_NE(names, nullptr);
  DialogBaseUnits units = BaseUnitsOf(DialogFont(8, "Helv"));
  // The template's height of 129 units is that of the dropped list, not of the closed field.
  EXPECT_EQ(names->DroppedHeight(), DialogYToPixels(129, units));
  // The combo starts at y = 2 and the number field at y = 16, which leaves 14 units; a closed
  // field taller than that would overlap it.
  EXPECT_LT(names->height(), DialogYToPixels(14, units) + 1);  // clears the number field below
  EXPECT_GT(names->maxVisibleItems(), 5);
  // CBS_DROPDOWNLIST allows choosing only; CBS_DROPDOWN, as on 8028, gives an editable field.
  EXPECT_FALSE(names->isEditable());
}

TEST_F(DialogBuilderTest, EachControlCarriesItsIdAsObjectNameAndProperty) {
  TemplateDialog dialog(&kSample, nullptr);
  ASSERT_TRUE(dialog.Built());
  for (const ControlTemplate& control : kSampleControls) {
    // The group box and the "&Name:" label share IDC_STATIC, so that id does not single out one
    // widget.
    if (control.id == IDC_STATIC) continue;
    QWidget* widget = ControlById(&dialog, control.id);
    ASSERT_NE(widget, nullptr) << control.id;
    EXPECT_EQ(widget->objectName(), QString::number(control.id));
    EXPECT_EQ(ControlId(widget), control.id);
    // The complete style word is kept on the widget, not just the bits that the builder acts on.
    EXPECT_EQ(ControlStyle(widget), control.style);
  }
  EXPECT_EQ(ControlById(&dialog, 4242), nullptr);
  // 0 stands for "no id", so looking it up must not return some inner widget that carries none.
  EXPECT_EQ(ControlById(&dialog, 0), nullptr);
}

TEST_F(DialogBuilderTest, ClassesAndKindsBecomeTheMatchingWidgets) {
  TemplateDialog dialog(&kSample, nullptr);
  struct Expect {
    unsigned id;
    const char* qtClass;
  };
  const Expect expected[] = {
      {800, "QLineEdit"},       {803, "zelp::MultiLineEdit"}, {8045, "QLabel"},
      {8047, "QCheckBox"},      {820, "QRadioButton"},        {8052, "zelp::ListBox"},
      {8028, "zelp::ComboBox"}, {830, "QScrollBar"},          {IDOK, "QPushButton"},
  };
  // inherits compares class names through the meta-object and accepts subclasses too; classes of
  // this program need their namespace in the string.
  for (const Expect& e : expected)
    EXPECT_TRUE(dialog.Control(e.id)->inherits(e.qtClass))
        << e.id << " is " << dialog.Control(e.id)->metaObject()->className();
  auto* frame = dialog.Control(811);
  // SS_BLACKFRAME makes a shape widget that paints itself, while the text kinds become labels.
  EXPECT_FALSE(frame->inherits("QLabel"));
  EXPECT_EQ(dialog.findChildren<QGroupBox*>().size(), 1);
  EXPECT_EQ(qobject_cast<QScrollBar*>(dialog.Control(830))->orientation(), Qt::Vertical);
}

TEST_F(DialogBuilderTest, StylesSetStateOfTheWidgets) {
  TemplateDialog dialog(&kSample, nullptr);
  // BS_DEFPUSHBUTTON marks the default button; Cancel has plain BS_PUSHBUTTON.
  EXPECT_TRUE(qobject_cast<QPushButton*>(dialog.Control(IDOK))->isDefault());
  EXPECT_FALSE(qobject_cast<QPushButton*>(dialog.Control(IDCANCEL))->isDefault());
  EXPECT_FALSE(dialog.Control(ID_HELP)->isEnabled());
  EXPECT_TRUE(dialog.Control(IDOK)->isEnabled());
  // The dialog is not shown in this test, so isVisible would be false for every control. isHidden
  // tells whether a control was hidden explicitly.
  EXPECT_TRUE(dialog.Control(831)->isHidden());
  EXPECT_FALSE(dialog.Control(IDOK)->isHidden());
  auto* password = qobject_cast<QLineEdit*>(dialog.Control(802));
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(password->isReadOnly());
  EXPECT_TRUE(qobject_cast<QLineEdit*>(dialog.Control(800))->hasFrame());
  // Text statics are also aligned to the top, so the vertical part is masked out before comparing.
  EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(8045))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
  EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control(810))->alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  EXPECT_TRUE(qobject_cast<ComboBox*>(dialog.Control(8028))->isEditable());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sample"));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // no sizing border
}

// Starts at 800 and presses Tab once for each expected id, so both the set of stops and their
// order are checked.
TEST_F(DialogBuilderTest, TabVisitsTheTabStopsInTemplateOrder) {
  TemplateDialog dialog(&kSample, nullptr);
  // The template disables Help, and Tab skips disabled controls; enabling it puts it in the chain.
  dialog.Control(ID_HELP)->setEnabled(true);
  dialog.show();
  // QApplication::focusWidget gives null while no window of the program is active, so the test
  // waits before it uses focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.Control(800)->setFocus();
  // 802 has no WS_TABSTOP, 831 is hidden, radio buttons of a group take one stop (Qt's rule and
  // the platform's alike), statics and the group box take none.
  const unsigned expected[] = {801,  803,  8047, 812,      820,     822,
                               8052, 8028, IDOK, IDCANCEL, ID_HELP, 800};
  // The list ends with 800 again: Tab from the last stop, Help, wraps round to the first.
  for (unsigned id : expected) {
    // The key goes to whatever has the focus now, so each step continues from where the last one
    // ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    while (focus && ControlId(focus) == 0) focus = focus->parentWidget();  // a combo's own edit
    EXPECT_EQ(ControlId(focus), id);
  }
  // Without WS_TABSTOP an edit can still be clicked into but is passed over by Tab; a label takes
  // no focus at all.
  EXPECT_EQ(dialog.Control(802)->focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(dialog.Control(800)->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(dialog.Control(8045)->focusPolicy(), Qt::NoFocus);
}

TEST_F(DialogBuilderTest, FirstTabStopHasTheFocusWhenTheDialogOpens) {
  TemplateDialog dialog(&kSample, nullptr);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  // The group box and the "&Name:" label come earlier in the template but are no tab stops, so the
  // focus goes to 800.
  EXPECT_EQ(QApplication::focusWidget(), dialog.Control(800));
}

// WS_GROUP on 820 and on 822 starts a new group each, giving {820, 821} and {822, 823}. Qt by
// itself would make all radio buttons of one parent exclusive, and then clicking 822 would clear
// 820.
TEST_F(DialogBuilderTest, RadioButtonsExcludeEachOtherWithinTheirGroupOnly) {
  TemplateDialog dialog(&kSample, nullptr);
  auto radio = [&](unsigned id) { return qobject_cast<QRadioButton*>(dialog.Control(id)); };
  radio(820)->click();
  radio(822)->click();
  EXPECT_TRUE(radio(820)->isChecked());
  EXPECT_TRUE(radio(822)->isChecked());
  // 821 shares a group with 820 and so clears it; 822 in the other group stays checked.
  radio(821)->click();
  EXPECT_FALSE(radio(820)->isChecked());
  EXPECT_TRUE(radio(822)->isChecked());
}

// BS_CHECKBOX (812) leaves the check mark to the program, while BS_AUTOCHECKBOX (8047) toggles
// itself. Both must still send exactly one Command per click.
TEST_F(DialogBuilderTest, ManualCheckBoxReportsAClickButKeepsItsState) {
  TemplateDialog dialog(&kSample, nullptr);
  QSignalSpy commands(&dialog, &TemplateDialog::Command);
  auto* manual = qobject_cast<QCheckBox*>(dialog.Control(812));
  auto* automatic = qobject_cast<QCheckBox*>(dialog.Control(8047));
  manual->click();
  automatic->click();
  EXPECT_FALSE(manual->isChecked());
  EXPECT_TRUE(automatic->isChecked());
  ASSERT_EQ(commands.size(), 2);
  // The first index picks the emission, the second the signal's argument, which here is the
  // control id.
  EXPECT_EQ(commands[0][0].toUInt(), 812u);
  EXPECT_EQ(commands[1][0].toUInt(), 8047u);
}

TEST_F(DialogBuilderTest, PrefixedLabelFocusesTheNextControlAndNoPrefixShowsTheAmpersand) {
  TemplateDialog dialog(&kSample, nullptr);
  // This label has IDC_STATIC, so it is found as the first label of the dialog, which follows the
  // order of the template.
  auto* name = qobject_cast<QLabel*>(dialog.findChildren<QLabel*>().value(0));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), QStringLiteral("&Name:"));
  // The buddy is what makes Alt+N move the focus: QLabel treats "&" as a mnemonic only when it has
  // one.
  EXPECT_EQ(name->buddy(), dialog.Control(800));
  auto* plain = qobject_cast<QLabel*>(dialog.Control(8045));
  // SS_NOPREFIX leaves the label without a buddy, so QLabel draws the ampersand as it stands.
  EXPECT_EQ(plain->buddy(), nullptr);
  EXPECT_EQ(plain->text(), QStringLiteral("A & B"));
}

TEST_F(DialogBuilderTest, UppercaseEditTurnsTypedLettersToCapitals) {
  TemplateDialog dialog(&kSample, nullptr);
  auto* edit = qobject_cast<QLineEdit*>(dialog.Control(801));
  QTest::keyClicks(edit, "c:\\zelp");
  EXPECT_EQ(edit->text(), QStringLiteral("C:\\ZELP"));
  // All seven characters were typed at the end. A cursor elsewhere would mean that replacing the
  // text with capitals had moved it, and further typing would land in the wrong place.
  EXPECT_EQ(edit->cursorPosition(), 7);
}

// The limit is tried on a single-line edit, a multi-line edit and an editable combo, which each
// hold their text in a different widget.
TEST_F(DialogBuilderTest, EditLimitHoldsForTypingAndText) {
  TemplateDialog dialog(&kSample, nullptr);
  auto* single = qobject_cast<QLineEdit*>(dialog.Control(800));
  ASSERT_TRUE(LimitEditText(single, 3));
  QTest::keyClicks(single, "12345");
  EXPECT_EQ(single->text(), QStringLiteral("123"));

  auto* multi = qobject_cast<MultiLineEdit*>(dialog.Control(803));
  ASSERT_TRUE(LimitEditText(multi, 5));
  QTest::keyClicks(multi, "abcdefg");
  EXPECT_EQ(multi->toPlainText(), QStringLiteral("abcde"));
  // The limit also cuts text set by the program: ten characters go in and the first five stay.
  multi->setPlainText(QStringLiteral("0123456789"));
  EXPECT_EQ(multi->toPlainText(), QStringLiteral("01234"));
  EXPECT_TRUE(LimitEditText(dialog.Control(8028), 4));
  // For a combo the limit lands on the line edit inside it.
  EXPECT_EQ(qobject_cast<ComboBox*>(dialog.Control(8028))->lineEdit()->maxLength(), 4);
  // A push button has no text to limit, so the call reports false.
  EXPECT_FALSE(LimitEditText(dialog.Control(IDOK), 4));
}

TEST_F(DialogBuilderTest, SortedListInsertsWithoutRegardToCase) {
  TemplateDialog dialog(&kSample, nullptr);
  auto* list = qobject_cast<ListBox*>(dialog.Control(8052));
  // "Bravo" and "bravo" compare equal without case, so the one added later goes after the earlier
  // one, and both stand between "alpha" and "Charlie".
  for (const char* text : {"delta", "Bravo", "alpha", "Charlie", "bravo"})
    list->AddString(QString::fromLatin1(text));
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  EXPECT_EQ(texts, (QStringList{"alpha", "Bravo", "bravo", "Charlie", "delta"}));
  // "zulu" would sort last, yet it stays at the index asked for, and that index is returned.
  EXPECT_EQ(list->InsertString(0, "zulu"), 0);  // InsertString never sorts
  auto* combo = qobject_cast<ComboBox*>(dialog.Control(8028));
  combo->AddString("9600");
  combo->AddString("1200");
  // CBS_SORT orders the combo in the same way: "1200" is added second but comes first.
  EXPECT_EQ(combo->itemText(0), QStringLiteral("1200"));
}

TEST_F(DialogBuilderTest, UnsortedListKeepsTheOrderItemsCameIn) {
  TemplateForm form(&kForm, nullptr);
  auto* names = qobject_cast<ComboBox*>(form.Control(500));
  names->AddString("Zed");
  names->AddString("Abe");
  // Control 500 has no CBS_SORT, so "Zed" stays ahead of "Abe".
  EXPECT_EQ(names->itemText(0), QStringLiteral("Zed"));
}

TEST_F(DialogBuilderTest, ListTabStopsAreInDialogUnits) {
  TemplateDialog dialog(&kSample, nullptr);
  auto* list = qobject_cast<ListBox*>(dialog.Control(8052));
  ASSERT_TRUE(list->UsesTabStops());
  DialogBaseUnits units = DialogBaseUnitsOf(&dialog);
  // Before any SetTabStops call the first stop is at 32 dialog units.
  EXPECT_EQ(list->TabStopPixels().front(), DialogXToPixels(32, units));
  const int one[] = {20};
  // A single value is a spacing that repeats: 20 gives stops at 20, 40 and so on.
  list->SetTabStops(one);
  EXPECT_EQ(list->TabStopPixels()[0], DialogXToPixels(20, units));
  EXPECT_EQ(list->TabStopPixels()[1], DialogXToPixels(40, units));
  const int two[] = {20, 50};
  // Two or more values are the positions themselves, and no further stops are added after the
  // last.
  list->SetTabStops(two);
  EXPECT_EQ(list->TabStopPixels(),
            (std::vector<int>{DialogXToPixels(20, units), DialogXToPixels(50, units)}));
}

// With columns, each part of an item starts at its stop and is cut to end before the next one;
// a part beyond the last stop joins the last column; without a tab the item is one column.
TEST_F(DialogBuilderTest, ListColumnsCutEachPartAtTheNextStop) {
  TemplateDialog dialog(&kSample, nullptr);
  auto* list = qobject_cast<ListBox*>(dialog.Control(8052));
  const int stops[] = {20, 50};
  list->SetTabStops(stops);
  list->SetColumns(true);
  // Index -1 appends. The row has four parts for three columns, and its first part, 80 letters
  // wide, is far too long for a column of 20 units.
  list->InsertString(-1, QString(80, QLatin1Char('n')) + "\t12\tlast\textra");
  list->InsertString(-1, "alone");
  const std::vector<int> px = list->TabStopPixels();
  const QFontMetrics metrics(list->font());
  const std::vector<ListColumnCell> cells = list->ColumnsOf(0);
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].x, 0);
  // Strictly less, so a gap remains between the cut text and the next column.
  EXPECT_LT(cells[0].width, px[0]);
  EXPECT_LE(metrics.horizontalAdvance(cells[0].text), cells[0].width);
  EXPECT_TRUE(cells[0].text.endsWith(QChar(0x2026))) << "cut with an ellipsis";
  EXPECT_EQ(cells[1].x, px[0]);
  EXPECT_EQ(cells[1].text, "12");
  EXPECT_EQ(cells[2].x, px[1]);
  // -1 means no width limit: the last column has no following stop to be cut at.
  EXPECT_EQ(cells[2].width, -1);
  // The surplus tab turns into a space when "extra" joins the last column.
  EXPECT_EQ(cells[2].text, "last extra");
  const std::vector<ListColumnCell> alone = list->ColumnsOf(1);
  ASSERT_EQ(alone.size(), 1u);
  EXPECT_EQ(alone[0].text, "alone");
}

TEST_F(DialogBuilderTest, NotifyingListReportsSelectionChanges) {
  TemplateDialog dialog(&kSample, nullptr);
  auto* list = qobject_cast<ListBox*>(dialog.Control(8052));
  list->AddString("201\tNew Jersey");
  list->AddString("212\tNew York");
  // The spy is attached after the strings are added, so it counts selection changes alone.
  QSignalSpy changes(list, &ListBox::SelChange);
  list->SetCurrentSelection(1);
  EXPECT_EQ(list->CurrentSelection(), 1);
  // A selection made by the program is reported too, and just once.
  EXPECT_EQ(changes.size(), 1);
  // -1 clears the selection.
  list->SetCurrentSelection(-1);
  EXPECT_EQ(list->CurrentSelection(), -1);

  // Made without LBS_NOTIFY, this list must send nothing when its selection changes.
  ListBox quiet(LBS_SORT, nullptr);
  QSignalSpy none(&quiet, &ListBox::SelChange);
  quiet.AddString("x");
  quiet.SetCurrentSelection(0);
  EXPECT_EQ(none.size(), 0);
}

// The valid button comes first in the template, so a builder that simply stopped at the unknown
// class would leave it behind. The test expects it gone, and exec to return at once.
TEST_F(DialogBuilderTest, UnknownClassFailsTheWholeDialog) {
  static constexpr std::array controls = {
      ControlTemplate{1, "BUTTON", "OK", kChild, 0, 0, 10, 10},
      ControlTemplate{8048, "NOSUCHCLASS", "", kChild, 0, 20, 10, 10},
  };
  // TemplateDialog keeps only a pointer to its template, so a template has to outlive the dialogs
  // made from it.
  static constexpr DialogTemplate broken{900, "", WS_POPUP, 0, 0, 50, 50, "", 8, "Helv", controls};
  TemplateDialog dialog(&broken, nullptr);
  EXPECT_FALSE(dialog.Built());
  EXPECT_EQ(dialog.Control(1), nullptr);  // nothing half-built stays behind
  EXPECT_EQ(dialog.exec(), -1);
  // No template is registered under 4711, so the lookup gives null and the dialog stays unbuilt.
  TemplateDialog missing(4711u, nullptr);
  EXPECT_FALSE(missing.Built());
}

// The class is written "ZelpDil" when registered, "ZELPDIL" in the template and "zelpdil" in a
// query, so each step also shows that case does not matter.
TEST_F(DialogBuilderTest, RegisteredClassBuildsTheCustomControl) {
  static constexpr std::array controls = {
      ControlTemplate{8048, "ZELPDIL", "Ready", kChild | SS_CENTER, 0, 83, 160, 12},
  };
  static constexpr DialogTemplate dial{0, "DIALOGCUSTOM", WS_POPUP, 0, 0, 160, 95, "",
                                       8, "Helv",         controls};
  std::string seenText;
  // The function captures seenText by reference, so it must be unregistered before this test
  // returns; a later call would write to a dead variable.
  RegisterControlClass("ZelpDil", [&](const ControlTemplate& control, QWidget* dialog) {
    seenText = std::string(control.text);
    return new QLabel(dialog);
  });
  TemplateDialog dialog(&dial, nullptr);
  ASSERT_TRUE(dialog.Built());
  EXPECT_EQ(seenText, "Ready");
  DialogBaseUnits units = DialogBaseUnitsOf(&dialog);
  // The factory creates just the widget; position and size come from the builder.
  EXPECT_EQ(dialog.Control(8048)->geometry(), DialogRectToPixels(0, 83, 160, 12, units));
  EXPECT_TRUE(IsControlClassRegistered("zelpdil"));
  UnregisterControlClass("ZELPDIL");
  EXPECT_FALSE(IsControlClassRegistered("ZELPDIL"));
  // Built-in classes count as registered as well, without any call to RegisterControlClass here.
  EXPECT_TRUE(IsControlClassRegistered("listbox"));
}

TEST_F(DialogBuilderTest, RegistryFindsTemplatesByNumberAndByNameWithoutCase) {
  RegisterDialogTemplate(kForm);
  RegisterDialogTemplate(kSample);
  // The very address that was registered comes back, so the registry refers to the caller's
  // template and that template must stay alive.
  EXPECT_EQ(FindDialogTemplate(300u), &kForm);
  EXPECT_EQ(FindDialogTemplate("dialogsample"), &kSample);
  EXPECT_EQ(FindDialogTemplate("DIALOGNONE"), nullptr);
  EXPECT_EQ(FindDialogTemplate(301u), nullptr);
  TemplateDialog byName("DIALOGSAMPLE", nullptr);
  EXPECT_TRUE(byName.Built());
  // Static because its address stays in the registry after this test ends.
  static constexpr DialogTemplate replacement{300, "", WS_CHILD, 0, 0, 10, 10, "", 8, "Helv", {}};
  RegisterDialogTemplate(replacement);
  // Registering number 300 a second time replaces the earlier entry.
  EXPECT_EQ(FindDialogTemplate(300u), &replacement);
}

// ---- keys and commands

struct KeyCase {
  Qt::Key key;
  unsigned focusId;  // 0: the dialog itself
  int expectedResult;
};

TEST_F(DialogBuilderTest, EnterEscapeAndButtonsEndTheDialogWithTheirId) {
  const KeyCase cases[] = {
      {Qt::Key_Return, 800, IDOK},  // the default button
      {Qt::Key_Enter, 801, IDOK},
      {Qt::Key_Escape, 800, IDCANCEL},
      {Qt::Key_Return, IDCANCEL, IDCANCEL},  // the focused push button is pressed
  };
  // Every case needs a fresh dialog, because each key press ends the one it is sent to.
  for (const KeyCase& c : cases) {
    TemplateDialog dialog(&kSample, nullptr);
    int result = 0;
    // exec blocks until the dialog ends, so the key is queued beforehand and sent once the modal
    // loop runs.
    QTimer::singleShot(0, &dialog, [&] {
      QWidget* target = c.focusId ? dialog.Control(c.focusId) : &dialog;
      target->setFocus();
      QTest::keyClick(target, c.key);
    });
    // -99 matches no expected result, so a timeout shows up as a failure. The dialog is the
    // timer's context, so the timer dies with it and cannot fire into a later case.
    QTimer::singleShot(2000, &dialog, [&] { dialog.done(-99); });  // never hang the test
    result = dialog.exec();
    EXPECT_EQ(result, c.expectedResult) << "key " << c.key << " in " << c.focusId;
  }
}

TEST_F(DialogBuilderTest, F1IssuesTheHelpCommandAndOtherButtonsDoNotEnd) {
  TemplateDialog dialog(&kSample, nullptr);
  QSignalSpy commands(&dialog, &TemplateDialog::Command);
  dialog.show();
  // Help is disabled in this template, yet F1 still issues its command: the key does not depend on
  // the button being clickable.
  QTest::keyClick(dialog.Control(800), Qt::Key_F1);
  ASSERT_EQ(commands.size(), 1);
  EXPECT_EQ(commands[0][0].toUInt(), static_cast<unsigned>(ID_HELP));
  // ID_HELP is neither IDOK nor IDCANCEL, so OnCommand leaves the dialog open.
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(DialogBuilderTest, DisabledCancelIgnoresEscapeAndTheCloseBox) {
  TemplateDialog dialog(&kSample, nullptr);
  dialog.Control(IDCANCEL)->setEnabled(false);
  QSignalSpy commands(&dialog, &TemplateDialog::Command);
  dialog.show();
  // Two separate paths are tried: Escape goes through keyPressEvent, while close goes through
  // reject, which returns early when Cancel is disabled.
  QTest::keyClick(dialog.Control(800), Qt::Key_Escape);
  dialog.close();
  EXPECT_EQ(commands.size(), 0);
  EXPECT_TRUE(dialog.isVisible());
}

// Five inputs should give five commands in this order: IDOK, IDCANCEL, 502, IDOK, IDOK. The form
// has no Cancel button, so the IDCANCEL comes from the Escape key alone.
TEST_F(DialogBuilderTest, FormTurnsEnterIntoIdOkAndEscapeIntoIdCancelWithoutClosing) {
  TemplateForm form(&kForm, nullptr);
  QSignalSpy commands(&form, &TemplateForm::Command);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  QWidget* number = form.Control(501);
  number->setFocus();
  QTest::keyClick(number, Qt::Key_Return);
  QTest::keyClick(number, Qt::Key_Escape);
  form.Control(502)->setFocus();
  QTest::keyClick(form.Control(502), Qt::Key_Return);  // the focused button
  // The Dial button has id 1, which is IDOK, so a click on it and Enter in the number field give
  // the same command.
  QTest::mouseClick(form.Control(1), Qt::LeftButton);
  form.Control(500)->setFocus();
  QTest::keyClick(form.Control(500), Qt::Key_Return);  // the names list passes Enter on
  ASSERT_EQ(commands.size(), 5);
  EXPECT_EQ(commands[4][0].toUInt(), static_cast<unsigned>(IDOK));
  EXPECT_EQ(commands[0][0].toUInt(), static_cast<unsigned>(IDOK));
  EXPECT_EQ(commands[1][0].toUInt(), static_cast<unsigned>(IDCANCEL));
  EXPECT_EQ(commands[2][0].toUInt(), 502u);
  EXPECT_EQ(commands[3][0].toUInt(), static_cast<unsigned>(IDOK));
  // IDOK and IDCANCEL were both issued, and the form is still there: it only passes commands on.
  EXPECT_TRUE(form.isVisible());
}

TEST_F(DialogBuilderTest, MultiLineEditPassesEnterToTheDialogUnlessItWantsReturn) {
  TemplateDialog dialog(&kSample, nullptr);
  auto* multi = qobject_cast<MultiLineEdit*>(dialog.Control(803));
  int result = 0;
  QTimer::singleShot(0, &dialog, [&] {
    multi->setFocus();
    QTest::keyClicks(multi, "ab");
    // Ctrl+Enter puts a line break into the text, while the plain Enter below goes to the dialog
    // and presses its default button.
    QTest::keyClick(multi, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(multi, "c");
    QTest::keyClick(multi, Qt::Key_Return);
  });
  QTimer::singleShot(2000, &dialog, [&] { dialog.done(-99); });
  result = dialog.exec();
  EXPECT_EQ(result, IDOK);
  // The dialog object outlives exec, so its controls can still be read after it has closed.
  EXPECT_EQ(multi->toPlainText(), QStringLiteral("ab\nc"));
}

}  // namespace
}  // namespace zelp
