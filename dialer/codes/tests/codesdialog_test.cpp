// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The codes dialogs on the offscreen platform: the list as ZELPPHO.COD holds it in either order,
// the line format, Add, Edit, Delete (also by double click) with their file writes, the sort box
// that rewrites only the "Sort" section, and the entry dialogs' enabling rules.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "dialer/ui/tests/modalanswer.h"
#include "dialer/codes/acodeadddialog.h"
#include "dialer/codes/acodeeditdialog.h"
#include "dialer/codes/acodesdialog.h"
#include "dialer/codes/tests/codesroot.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/messagebox.h"
#include "platform/testing/smalltmpfs.h"
#include "resources/zelpdial/codesdialogs.h"

namespace zelp {
namespace {

using CodesDialogTest = CodesRootTest;

// Neither section stands in code order (213 before 201, 44 before 33), so a sorted list cannot be
// mistaken for the plain file order. By text the area codes come as 312, 201, 213 (Chicago, Jersey
// City, Los Angeles), while the countries come as 33, 44 in either order.
const char kSample[] =
    "[Sort]\r\nSort=No\r\n[Area Codes]\r\n213=Los Angeles, CA\r\n201=Jersey City, NJ\r\n"
    "312=Chicago, IL\r\n[Country Codes]\r\n44=United Kingdom\r\n33=France\r\n";

// A row is the code, a tab and the text, as in "201\tJersey City, NJ"; the rows come back from top
// to bottom, so comparing the result checks the order as well as the content.
QStringList Lines(const ACodesDialog& dialog) {
  QStringList lines;
  for (int i = 0; i < dialog.List()->count(); ++i) lines << dialog.List()->item(i)->text();
  return lines;
}

bool Enabled(const ACodesDialog& dialog, unsigned id) { return dialog.Control(id)->isEnabled(); }

// The click goes through Qt's mouse events, so a disabled button does not react to it, just as for
// a user.
void Click(QWidget* button) {
  QTest::mouseClick(qobject_cast<QAbstractButton*>(button), Qt::LeftButton);
}

// Call this before the step that opens the Add dialog, since that dialog is modal and the answer
// must already be waiting. The lambda runs after this function has returned, so it holds copies of
// both strings. It ends with a click on OK, which leaves the dialog's own checks in force.
void AnswerAdd(const QString& code, const QString& text) {
  AnswerNextModal<ACodeAddDialog>([code, text](ACodeAddDialog& entry) {
    entry.CodeField()->setText(code);
    entry.TextField()->setText(text);
    Click(entry.Control(IDOK));
  });
}

TEST_F(CodesDialogTest, FreshInstallationShowsEmptyListsWithEditAndDeleteDisabled) {
  for (CodesKind kind : {CodesKind::kArea, CodesKind::kCountry}) {
    ACodesDialog dialog(nullptr, 3020, kind);
    ASSERT_TRUE(dialog.Built());
    EXPECT_EQ(dialog.List()->count(), 0);
    EXPECT_FALSE(Enabled(dialog, IDC_CODEEDIT));
    EXPECT_FALSE(Enabled(dialog, IDC_CODEDELETE));
    EXPECT_FALSE(dialog.SortBox()->isChecked());
  }
  // Opening a list must not create the file; the first saved change does that.
  EXPECT_FALSE(CodesFileExists());
}

TEST_F(CodesDialogTest, CaptionHelpAndTabStopFollowTheKind) {
  WriteCodesFile(kSample);
  ACodesDialog area(nullptr, 3020, CodesKind::kArea);
  EXPECT_EQ(area.windowTitle(), "Area Codes");
  // The number given to the constructor comes back as the context of the help request, so the two
  // kinds can lead to different help pages.
  EXPECT_EQ(area.HelpRequestNow(), (HelpRequest{3020, HELP_CONTEXT}));
  EXPECT_EQ(Lines(area),
            (QStringList{"201\tJersey City, NJ", "213\tLos Angeles, CA", "312\tChicago, IL"}));
  // One stop of 20 dialog units repeats: a stop every 20 units, the first at 20.
  std::vector<int> stops = area.List()->TabStopPixels();
  // This is an ASSERT because the next lines read the first two elements, which a shorter vector
  // would not have.
  ASSERT_GE(stops.size(), 2u);
  EXPECT_GT(stops[0], 0);
  EXPECT_EQ(stops[1], 2 * stops[0]);

  ACodesDialog country(nullptr, 3030, CodesKind::kCountry);
  EXPECT_EQ(country.windowTitle(), "Country Codes");
  EXPECT_EQ(country.HelpRequestNow(), (HelpRequest{3030, HELP_CONTEXT}));
  EXPECT_EQ(Lines(country), (QStringList{"33\tFrance", "44\tUnited Kingdom"}));
}

TEST_F(CodesDialogTest, AddPutsTheEntryInItsPlaceSelectsItAndCreatesTheFile) {
  WriteCodesFile(kSample);
  ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
  AnswerAdd("212", "New York");
  Click(dialog.Control(IDC_CODEADD));
  // "212" sorts between "201" and "213", so the new entry is row 1, and the selection moves there
  // from no row at all, which is what enables Delete.
  EXPECT_EQ(Lines(dialog).at(1), "212\tNew York");
  EXPECT_EQ(dialog.List()->CurrentSelection(), 1);
  EXPECT_TRUE(Enabled(dialog, IDC_CODEDELETE));
  // The text searched for runs from the section line to the start of "213=", so it also proves
  // where the new line stands in the file and that nothing lies between.
  EXPECT_NE(ReadCodesFile().find("[Area Codes]\r\n201=Jersey City, NJ\r\n212=New York\r\n213="),
            std::string::npos);
}

TEST_F(CodesDialogTest, CancelledAddChangesNothing) {
  ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
  // Cancel must end Add before anything is inserted or saved, hence both the empty list and the
  // file that is still missing afterwards.
  AnswerNextModal<ACodeAddDialog>([](ACodeAddDialog& entry) { Click(entry.Control(IDCANCEL)); });
  dialog.Add();
  EXPECT_EQ(dialog.List()->count(), 0);
  EXPECT_FALSE(CodesFileExists());
}

TEST_F(CodesDialogTest, AddDialogTakesThreeCodeCharactersAndNeedsBothFields) {
  ACodeAddDialog entry(nullptr);
  EXPECT_EQ(entry.windowTitle(), "Add Code");
  // The keys arrive one by one as if typed, so the "4" meets a full field and is dropped.
  QTest::keyClicks(entry.CodeField(), "1234");
  EXPECT_EQ(entry.CodeField()->text(), "123");
  // The code is filled in but the text is still empty, so OK stays disabled. Clearing the code
  // further down checks the other half of the rule, and that OK is disabled again after having
  // been enabled.
  EXPECT_FALSE(entry.Control(IDOK)->isEnabled());
  entry.TextField()->setText("Somewhere");
  EXPECT_TRUE(entry.Control(IDOK)->isEnabled());
  entry.CodeField()->clear();
  EXPECT_FALSE(entry.Control(IDOK)->isEnabled());
}

// In text order row 0 is code 1, "Alpha". Renamed to "Delta" it belongs after "Charlie", so the
// entry goes from row 0 to row 2 and the selection has to follow the entry, not the row number.
// The file gets the same order: 2, 3, 1.
TEST_F(CodesDialogTest, EditInAlphabeticalOrderMovesTheEntryAndKeepsItSelected) {
  WriteCodesFile("[Sort]\r\nSort=Yes\r\n[Area Codes]\r\n1=Alpha\r\n2=Bravo\r\n3=Charlie\r\n");
  ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
  EXPECT_TRUE(dialog.SortBox()->isChecked());
  dialog.List()->SetCurrentSelection(0);
  // These checks run while the modal Edit dialog is open, which is the one time its fields can be
  // seen from here.
  AnswerNextModal<ACodeEditDialog>([](ACodeEditDialog& entry) {
    EXPECT_EQ(entry.windowTitle(), "Edit Code");
    EXPECT_EQ(qobject_cast<QLabel*>(entry.Control(IDC_CODESHOWN))->text(), "1");
    EXPECT_EQ(entry.TextField()->text(), "Alpha");
    entry.TextField()->clear();
    EXPECT_FALSE(entry.Control(IDOK)->isEnabled());
    entry.TextField()->setText("Delta");
    Click(entry.Control(IDOK));
  });
  Click(dialog.Control(IDC_CODEEDIT));
  EXPECT_EQ(Lines(dialog), (QStringList{"2\tBravo", "3\tCharlie", "1\tDelta"}));
  EXPECT_EQ(dialog.List()->CurrentSelection(), 2);
  EXPECT_NE(ReadCodesFile().find("2=Bravo\r\n3=Charlie\r\n1=Delta\r\n"), std::string::npos);
}

TEST_F(CodesDialogTest, DoubleClickAsksBeforeDeletingAndNoKeepsTheEntry) {
  WriteCodesFile(kSample);
  ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
  // Row 1 is 213, as the list shows 201, 213, 312.
  dialog.List()->SetCurrentSelection(1);
  {
    MessageBoxReplies replies;
    replies.Push("Are you sure you want to delete this item?", MB_YESNO, IDNO);
    // The signal is emitted directly, so this tests what the dialog does on a double click and not
    // how the list box recognises one. The entry is asked about just as with the Delete button
    // below.
    emit dialog.List()->DoubleClick();
  }
  EXPECT_EQ(dialog.List()->count(), 3);
  {
    MessageBoxReplies replies;
    replies.Push("Are you sure you want to delete this item?", MB_YESNO, IDYES);
    Click(dialog.Control(IDC_CODEDELETE));
  }
  EXPECT_EQ(Lines(dialog), (QStringList{"201\tJersey City, NJ", "312\tChicago, IL"}));
  // No neighbouring row takes over the selection, so a second click on Delete cannot remove an
  // entry the user never picked.
  EXPECT_EQ(dialog.List()->CurrentSelection(), -1);
  EXPECT_FALSE(Enabled(dialog, IDC_CODEDELETE));
  EXPECT_EQ(ReadCodesFile().find("213="), std::string::npos);
}

TEST_F(CodesDialogTest, SortBoxRewritesOnlyTheSortSectionAndOrdersBothLists) {
  WriteCodesFile(kSample);
  {
    ACodesDialog area(nullptr, 3020, CodesKind::kArea);
    Click(area.SortBox());
    EXPECT_EQ(Lines(area),
              (QStringList{"312\tChicago, IL", "201\tJersey City, NJ", "213\tLos Angeles, CA"}));
  }
  std::string expected(kSample);
  // "Sort=No" is 7 characters long. The whole file is compared with this one change made, so the
  // area codes must still stand as 213, 201, 312 although the list now shows 312, 201, 213:
  // changing the order does not save the table.
  expected.replace(expected.find("Sort=No"), 7, "Sort=Yes");
  EXPECT_EQ(ReadCodesFile(), expected);
  // Both orders give the same two rows here, so it is the ticked box that shows the setting
  // carried over to the other kind of list.
  ACodesDialog country(nullptr, 3030, CodesKind::kCountry);
  EXPECT_TRUE(country.SortBox()->isChecked());
  EXPECT_EQ(Lines(country), (QStringList{"33\tFrance", "44\tUnited Kingdom"}));
}

// The order is a setting the dialog writes: a file that cannot take it is said, and the box and
// the list stay as the file keeps them.
TEST_F(CodesDialogTest, SortBoxOnAReadOnlyCodesFileSaysSoAndKeepsTheOrder) {
  WriteCodesFile(kSample);
  std::filesystem::permissions(programDir_ / "ZELPPHO.COD", std::filesystem::perms(0444));
  ACodesDialog area(nullptr, 3020, CodesKind::kArea);
  // Taken before the click, so that the rows can be compared with what was shown before the failed
  // write.
  const QStringList before = Lines(area);
  {
    MessageBoxReplies replies;
    replies.Push("The codes could not be saved to C:\\ZELP\\ZELPPHO.COD.",
                 MB_OK | MB_ICONEXCLAMATION, IDOK);
    Click(area.SortBox());
  }
  EXPECT_FALSE(area.SortBox()->isChecked());
  EXPECT_EQ(Lines(area), before);
  EXPECT_EQ(ReadCodesFile(), kSample);
  // TearDown sets the permissions of the directory alone, so those of the file are put back here.
  std::filesystem::permissions(programDir_ / "ZELPPHO.COD", std::filesystem::perms(0644));
}

TEST_F(CodesDialogTest, DuplicateCodeShowsTwiceUntilReopenedThenTheLaterText) {
  WriteCodesFile(kSample);
  {
    ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
    // The new 312 goes before the old one, so Save writes "Chicago Loop" first and "Chicago, IL"
    // after it. The file keeps the later value, which is why the reopened list shows the old text.
    AnswerAdd("312", "Chicago Loop");
    dialog.Add();
    EXPECT_EQ(dialog.List()->count(), 4);
  }
  ACodesDialog again(nullptr, 3020, CodesKind::kArea);
  EXPECT_EQ(Lines(again).filter("312").size(), 1);
  EXPECT_EQ(Lines(again).at(2), "312\tChicago, IL");
}

// A code typed with blanks around it is the code the file stores: listed trimmed, and beside the
// same code without blanks it is that code's duplicate, so nothing differs between list and file.
TEST_F(CodesDialogTest, CodeWithBlanksIsListedAndTreatedAsTheFileStoresIt) {
  WriteCodesFile("[Area Codes]\r\n12=Twelve\r\n");
  {
    ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
    AnswerAdd(" 5 ", "Five");
    dialog.Add();
    AnswerAdd(" 12", "Other");
    dialog.Add();
    // " 12" becomes "12" and goes before the equal record already there, hence "Other" at row 0
    // and the selection on it. "5" comes last because the bytes are compared: "1" is below "5",
    // whatever the length of the code.
    EXPECT_EQ(Lines(dialog), (QStringList{"12\tOther", "12\tTwelve", "5\tFive"}));
    EXPECT_EQ(dialog.List()->CurrentSelection(), 0);
  }
  // "Other" was written before "Twelve" under the same key and so was replaced by it, the same
  // rule as for a duplicate typed without blanks.
  EXPECT_EQ(ReadCodesFile(), "[Area Codes]\r\n12=Twelve\r\n5=Five\r\n");
  ACodesDialog again(nullptr, 3020, CodesKind::kArea);
  EXPECT_EQ(Lines(again), (QStringList{"12\tTwelve", "5\tFive"}));
}

TEST_F(CodesDialogTest, FailedSaveIsReportedAndTheListKeepsTheEntry) {
  // A directory under the file's name makes the write fail, and it also leaves nothing to read, so
  // the list starts empty.
  std::filesystem::create_directory(programDir_ / "ZELPPHO.COD");
  ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
  AnswerAdd("1", "One");
  MessageBoxReplies replies;
  replies.Push("The codes could not be saved to C:\\ZELP\\ZELPPHO.COD.", MB_OK | MB_ICONEXCLAMATION,
               IDOK);
  dialog.Add();
  EXPECT_EQ(Lines(dialog), QStringList{"1\tOne"});
}

// A full disk: the change stays in the list, the user is told, the old file is whole.
TEST_F(CodesDialogTest, SaveOnAFullDiskIsReportedAndTheListKeepsTheEntry) {
  testing::SmallTmpfs disk(programDir_.string(), 64);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  WriteCodesFile(kSample);
  // The disk is filled after the sample is written, so that there is an old file to lose.
  // Comparing it in full at the end shows that the failed save neither emptied nor shortened it.
  disk.Fill();
  ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
  AnswerAdd("1", "One");
  MessageBoxReplies replies;
  replies.Push("The codes could not be saved to C:\\ZELP\\ZELPPHO.COD.", MB_OK | MB_ICONEXCLAMATION,
               IDOK);
  dialog.Add();
  EXPECT_EQ(Lines(dialog).first(), "1\tOne");
  EXPECT_EQ(ReadCodesFile(), kSample);
}

// The Add and Edit dialogs refuse a code the file cannot hold, say why, and stay open; the
// list and the file never see it.
TEST_F(CodesDialogTest, CodeTheFileCannotHoldIsRefusedWithTheReason) {
  struct Case {
    const char* code;
    const char* reason;
  };
  const Case cases[] = {{"   ", "A code cannot be made of spaces only."},
                        {"1=2", "A code cannot contain \"=\", a tab or a line break."},
                        {"\t1", "A code cannot contain \"=\", a tab or a line break."},
                        {";1", "A code cannot begin with \";\" or \"[\"."},
                        {"[1", "A code cannot begin with \";\" or \"[\"."}};
  // Even the code of three spaces counts as filled in, so OK is enabled and the refusal comes from
  // the check made on the click. The dialog is shown first, as otherwise isVisible could not tell
  // an open dialog from a closed one.
  for (const Case& c : cases) {
    ACodeAddDialog entry(nullptr);
    entry.show();
    entry.CodeField()->setText(c.code);
    entry.TextField()->setText("Bad");
    MessageBoxReplies replies;
    replies.Push(c.reason, MB_OK | MB_ICONEXCLAMATION, IDOK);
    Click(entry.Control(IDOK));
    EXPECT_TRUE(entry.isVisible()) << c.code;
    // A refused OK must not hand over the code, so the result stays empty for a caller that reads
    // it.
    EXPECT_TRUE(entry.Code().IsEmpty()) << c.code;
  }
  // A code already in the table from a file edited by hand, with a tab in it.
  WriteCodesFile("[Area Codes]\r\n7\t8=Tab\r\n");
  // The code is refused here although the user changed the text alone: Edit checks the code it was
  // opened with.
  ACodeEditDialog edit(nullptr, MString("7\t8"), MString("Tab"));
  edit.show();
  edit.TextField()->setText("Changed");
  MessageBoxReplies replies;
  replies.Push("A code cannot contain \"=\", a tab or a line break.", MB_OK | MB_ICONEXCLAMATION,
               IDOK);
  Click(edit.Control(IDOK));
  EXPECT_TRUE(edit.isVisible());
  EXPECT_EQ(ReadCodesFile(), "[Area Codes]\r\n7\t8=Tab\r\n");

  ACodesDialog dialog(nullptr, 3020, CodesKind::kArea);
  AnswerAdd("5", "Good");
  dialog.Add();
  // A tab is a fault for the entry dialogs but not for Save, so adding "5" writes the old "7\t8"
  // back unchanged instead of dropping it.
  EXPECT_EQ(ReadCodesFile(), "[Area Codes]\r\n5=Good\r\n7\t8=Tab\r\n");
}

// A pasted text is cut at what the file keeps of a value; a longer text from the file is shown
// and kept whole by Edit.
TEST_F(CodesDialogTest, TextFieldsTakeTheLengthTheFileKeeps) {
  ACodeAddDialog entry(nullptr);
  // Inserting a whole string acts like a paste: the field cuts 40,000 characters to 3 for the
  // code, and to 254, which is kMaxCodeTextLength, for the text.
  entry.CodeField()->insert(QString(40000, QLatin1Char('1')));
  entry.TextField()->insert(QString(40000, QLatin1Char('t')));
  EXPECT_EQ(entry.CodeField()->text(), "111");
  EXPECT_EQ(entry.TextField()->text().size(), 254);
  Click(entry.Control(IDOK));
  EXPECT_EQ(entry.Text().GetLength(), 254);

  // At 1,000 characters this is well over the 254 that Add accepts. Were Edit to apply that limit,
  // merely opening an entry and pressing OK would shorten it.
  const std::string longText(1000, 'L');
  ACodeEditDialog edit(nullptr, MString("1"), MString(longText));
  EXPECT_EQ(edit.TextField()->text().size(), 1000);
}

}  // namespace
}  // namespace zelp
