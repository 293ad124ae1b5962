// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The names and numbers editor and its entry dialog on the offscreen platform: the list as the
// file holds it, sorted without regard to case, Add, Edit, Delete with its question, Save and
// Cancel, the buttons that follow the selection and the changes, and what the dial form then
// shows.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "dialer/app/dialform.h"
#include "dialer/app/namelistdialog.h"
#include "dialer/app/namenumberdialog.h"
#include "dialer/app/tests/programdirectory.h"
#include "dialer/ui/tests/modalanswer.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/messagebox.h"
#include "platform/stringtable.h"
#include "platform/testing/smalltmpfs.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

using NameListTest = ProgramDirectoryTest;

// setText replaces whatever the dialog opened with, so the same helper serves a new entry and an
// edited one. It presses nothing: the caller chooses Save, Cancel or Enter afterwards.
void Type(ANameNumberDialog& entry, const QString& name, const QString& number) {
  entry.NameField()->setText(name);
  entry.NumberField()->setText(number);
}

// Call this before Add() or Edit(), which open the entry dialog and return once it is closed; the
// answer has to be waiting by then. The lambda runs after this function has returned, so it holds
// copies of name and number rather than references to them.
void AnswerEntry(const QString& name, const QString& number) {
  AnswerNextModal<ANameNumberDialog>([name, number](ANameNumberDialog& entry) {
    Type(entry, name, number);
    QTest::mouseClick(qobject_cast<QAbstractButton*>(entry.Control(IDOK)), Qt::LeftButton);
  });
}

// Rows come in display order, so comparing against a whole list checks the sorting as well as the
// contents.
QStringList Lines(const ANameListDialog& editor) {
  QStringList lines;
  for (int i = 0; i < editor.Lines()->count(); ++i) lines << editor.Lines()->item(i)->text();
  return lines;
}

bool Enabled(const ANameListDialog& editor, unsigned id) { return editor.Control(id)->isEnabled(); }

// The file's blank line gives no row: four line ends, three entries. "bob" between "Ann" and "Cid"
// shows that case is ignored, since by bytes a small b would come after a capital C. Sorting on
// opening does not count as a change, so Save stays off.
TEST_F(NameListTest, OpensWithTheFileLinesSortedAndNothingToSave) {
  WriteProgramFile("ZELPDIAL.CSV", "bob,2\r\n\r\nAnn,1\r\nCid,3\r\n");
  ANameListDialog editor(nullptr);
  ASSERT_TRUE(editor.Built());
  EXPECT_EQ(editor.windowTitle(), "Edit Names and Numbers");
  EXPECT_EQ(Lines(editor), (QStringList{"Ann,1", "bob,2", "Cid,3"}));
  EXPECT_FALSE(Enabled(editor, IDC_EDIT));
  EXPECT_FALSE(Enabled(editor, IDC_DELETE));
  EXPECT_FALSE(Enabled(editor, IDC_SAVE));
  EXPECT_TRUE(Enabled(editor, ID_HELP));
  EXPECT_EQ(editor.HelpRequestNow(), (HelpRequest{2000, HELP_CONTEXT}));

  // Edit and Delete follow the selection, Save follows changes to the list. Selecting a row must
  // therefore leave Save off.
  editor.Lines()->SetCurrentSelection(1);
  EXPECT_TRUE(Enabled(editor, IDC_EDIT));
  EXPECT_TRUE(Enabled(editor, IDC_DELETE));
  EXPECT_FALSE(Enabled(editor, IDC_SAVE));
}

TEST_F(NameListTest, AddStoresNameCommaNumberInSortedPlaceAndTheFormShowsIt) {
  WriteProgramFile("ZELPDIAL.CSV", "Adams,1\r\nZed,9\r\n");
  ANameListDialog editor(nullptr);
  AnswerEntry("Smith, John", "555-1234");
  editor.Add();
  EXPECT_EQ(Lines(editor), (QStringList{"Adams,1", "Smith, John,555-1234", "Zed,9"}));
  // The new line is selected where sorting put it: row 1, between Adams at 0 and Zed at 2.
  EXPECT_EQ(editor.Lines()->CurrentSelection(), 1);
  EXPECT_TRUE(Enabled(editor, IDC_SAVE));

  // The spy must be connected before Save(), because the signal is emitted during that call and a
  // later spy would count 0.
  QSignalSpy finished(&editor, &QDialog::finished);
  editor.Save();
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(editor.result(), IDOK);
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Adams,1\r\nSmith, John,555-1234\r\nZed,9\r\n");

  // A form made after the save has to get its names from the file. It reads the unquoted line with
  // two commas as name and number, and lists the name without the blank after its comma, while the
  // file keeps that blank.
  ADialForm form(nullptr, settingsFile_);
  form.ReloadList();
  EXPECT_EQ(form.Names()->itemText(1), "Smith,John");
}

// A comma inside the number would be taken for the one that ends the name, so the number is stored
// in quotes: Ann and 555,1234 become Ann,"555,1234". A comma inside a name gets no quotes. Picking
// the name in the form gives the number back without them.
TEST_F(NameListTest, NumberWithACommaIsStoredQuotedAndReadsBackWhole) {
  ANameListDialog editor(nullptr);
  AnswerEntry("Ann", "555,1234");
  editor.Add();
  EXPECT_EQ(Lines(editor), QStringList{"Ann,\"555,1234\""});
  editor.Save();
  ADialForm form(nullptr, settingsFile_);
  form.ReloadList();
  form.PickName(0);
  EXPECT_EQ(form.Number()->text(), "555,1234");
}

TEST_F(NameListTest, EditShowsTheSplitEntryAndSavingItUnchangedDropsTheQuotes) {
  WriteProgramFile("ZELPDIAL.CSV", "\"Smith, John\",555-1234\r\nAnn,1\r\n");
  ANameListDialog editor(nullptr);
  // The quoted line comes first because a quotation mark sorts before the letter A. Row 0 below is
  // therefore Smith, not Ann.
  ASSERT_EQ(Lines(editor), (QStringList{"\"Smith, John\",555-1234", "Ann,1"}));
  editor.Lines()->SetCurrentSelection(0);
  QString shownName, shownNumber;
  // Capturing by reference works here because Edit() does not return until the entry dialog has
  // closed, so both strings are still alive when the lambda fills them.
  AnswerNextModal<ANameNumberDialog>([&](ANameNumberDialog& entry) {
    shownName = entry.NameField()->text();
    shownNumber = entry.NumberField()->text();
    QTest::mouseClick(qobject_cast<QAbstractButton*>(entry.Control(IDOK)), Qt::LeftButton);
  });
  editor.Edit();
  EXPECT_EQ(shownName, "Smith, John");
  EXPECT_EQ(shownNumber, "555-1234");
  // Without its quotes the line sorts under S and moves from row 0 to row 1, and the selection
  // moves with it. The line's text differs from the one read, so the list counts as modified
  // although the user typed nothing.
  EXPECT_EQ(Lines(editor), (QStringList{"Ann,1", "Smith, John,555-1234"}));
  EXPECT_EQ(editor.Lines()->CurrentSelection(), 1);
  EXPECT_TRUE(editor.IsModified());
}

TEST_F(NameListTest, CancelledEntryDialogChangesNothing) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n");
  ANameListDialog editor(nullptr);
  for (bool edit : {false, true}) {
    // Add is tried with no selection, Edit with row 0. Both passes use the same editor, so a
    // change left behind by the cancelled Add would also fail the second pass.
    editor.Lines()->SetCurrentSelection(edit ? 0 : -1);
    AnswerNextModal<ANameNumberDialog>([](ANameNumberDialog& entry) {
      Type(entry, "Bob", "2");
      QTest::mouseClick(qobject_cast<QAbstractButton*>(entry.Control(IDCANCEL)), Qt::LeftButton);
    });
    edit ? editor.Edit() : editor.Add();
    EXPECT_EQ(Lines(editor), QStringList{"Ann,1"}) << edit;
    EXPECT_FALSE(Enabled(editor, IDC_SAVE)) << edit;
  }
}

TEST_F(NameListTest, DeleteAsksAndOnlyYesDeletes) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\nBob,2\r\n");
  ANameListDialog editor(nullptr);
  MessageBoxReplies replies;
  // The replies are used in the order they are pushed: No for the first Delete(), Yes for the
  // second.
  replies.Push("Are you sure you want to delete this item?", MB_YESNO, IDNO);
  replies.Push("Are you sure you want to delete this item?", MB_YESNO, IDYES);

  editor.Lines()->SetCurrentSelection(0);
  editor.Delete();
  EXPECT_EQ(Lines(editor), (QStringList{"Ann,1", "Bob,2"}));
  EXPECT_FALSE(Enabled(editor, IDC_SAVE));

  editor.Lines()->SetCurrentSelection(0);
  editor.Delete();
  EXPECT_EQ(Lines(editor), QStringList{"Bob,2"});
  // Bob is not selected in place of the deleted row. With no selection Edit and Delete go off,
  // while the change to the list turns Save on.
  EXPECT_EQ(editor.Lines()->CurrentSelection(), -1);
  EXPECT_FALSE(Enabled(editor, IDC_EDIT));
  EXPECT_FALSE(Enabled(editor, IDC_DELETE));
  EXPECT_TRUE(Enabled(editor, IDC_SAVE));
  EXPECT_EQ(replies.Pending(), 0u);
}

// The file is out of order on purpose. Neither the added entry nor the sorting done for display
// may reach it on Cancel.
TEST_F(NameListTest, CancelLeavesTheFileUntouched) {
  WriteProgramFile("ZELPDIAL.CSV", "bob,2\r\nAnn,1\r\n");
  ANameListDialog editor(nullptr);
  AnswerEntry("Cid", "3");
  editor.Add();
  QSignalSpy finished(&editor, &QDialog::finished);
  QTest::mouseClick(qobject_cast<QAbstractButton*>(editor.Control(IDCANCEL)), Qt::LeftButton);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_EQ(editor.result(), IDCANCEL);
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "bob,2\r\nAnn,1\r\n");
}

TEST_F(NameListTest, FirstSaveAfterConversionRewritesInCaseInsensitiveOrder) {
  // Each old record is a name, the byte FE, the number and a zero byte. The literals are split
  // after \xFE because a hex escape takes in every hex digit that follows, so the number's digit
  // would become part of it. The zero bytes are added as characters because a string built from a
  // plain literal ends at the first zero.
  WriteProgramFile("DIALER.DPN", std::string("bob\xFE"
                                             "2") +
                                     '\0' +
                                     "Cid\xFE"
                                     "3" +
                                     '\0' +
                                     "Ann\xFE"
                                     "1" +
                                     '\0');
  ADialForm form(nullptr, settingsFile_);
  form.ReloadList();
  // Loading the form has converted the old list, in byte order: capital C (0x43) comes before
  // small b (0x62). The editor sorts without regard to case, so its order differs from the file's,
  // and that difference reaches the file only with a real change and a Save.
  ASSERT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,1\r\nCid,3\r\nbob,2\r\n");
  ANameListDialog editor(nullptr);
  MessageBoxReplies replies;
  replies.Push("Are you sure you want to delete this item?", MB_YESNO, IDNO);
  editor.Lines()->SetCurrentSelection(0);
  editor.Delete();  // asks, keeps: the list is unchanged, so Save stays off
  EXPECT_FALSE(Enabled(editor, IDC_SAVE));
  AnswerEntry("Dee", "4");
  editor.Add();
  editor.Save();
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,1\r\nbob,2\r\nCid,3\r\nDee,4\r\n");
}

TEST_F(NameListTest, SaveThatCannotWriteSaysSoAndKeepsTheEditorOpen) {
  // The list's path follows the program's directory, here one the test never creates. Both calls
  // come before the editor is made, so that it loads and saves under the new path.
  OverrideModuleFileName("C:\\GONE\\ZELPDIAL.EXE");
  ForgetDirectoryPaths();
  ANameListDialog editor(nullptr);
  AnswerEntry("Ann", "1");
  editor.Add();
  MessageBoxReplies replies;
  replies.Push("The phone list could not be saved to C:\\GONE\\ZELPDIAL.CSV.",
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  QSignalSpy finished(&editor, &QDialog::finished);
  editor.Save();
  // A failed save must not finish the dialog, and Save must stay on, so that the user can try
  // again without entering Ann a second time.
  EXPECT_EQ(finished.count(), 0);
  EXPECT_EQ(Lines(editor), QStringList{"Ann,1"});
  EXPECT_TRUE(Enabled(editor, IDC_SAVE));
}

// A translated or edited string table may lose the "%s": the message is shown as it stands.
TEST_F(NameListTest, SaveFailureTextWithoutPlaceholderIsShownAsItIs) {
  static constexpr StringResource kWithout[] = {{IDS_SAVEFAILED, "The phone list was not saved."}};
  OverrideModuleFileName("C:\\GONE\\ZELPDIAL.EXE");
  ForgetDirectoryPaths();
  // From here until the dialer's strings are registered again, IDS_SAVEFAILED gives this text,
  // which has no place for the path.
  RegisterStringTable(kWithout);
  ANameListDialog editor(nullptr);
  AnswerEntry("Ann", "1");
  editor.Add();
  MessageBoxReplies replies;
  replies.Push("The phone list was not saved.", MB_OK | MB_ICONEXCLAMATION, IDOK);
  editor.Save();
  RegisterDialerStrings();  // the program's own table again
  EXPECT_EQ(replies.Pending(), 0u);
  EXPECT_EQ(Lines(editor), QStringList{"Ann,1"});
}

// The commit at close fails (a directory where the file goes, a full disk): the editor says so,
// stays open with the new entry, and the old file is untouched.
TEST_F(NameListTest, SaveWhoseCommitFailsSaysSoAndKeepsTheEntry) {
  // The directory case runs first, so its checks are done before a refused mount can skip the rest
  // of the test.
  for (bool fullDisk : {false, true}) {
    SCOPED_TRACE(fullDisk ? "full disk" : "directory in the way");
    std::optional<testing::SmallTmpfs> disk;
    if (fullDisk) {
      disk.emplace(programDir_.string(), 64);
      if (!disk->Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
      // The order matters: the list is written after the mount, so that it lies on the small disk,
      // and before Fill(), which leaves no room for it.
      WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n");
      disk->Fill();
    } else {
      std::filesystem::create_directory(programDir_ / "ZELPDIAL.CSV");
    }
    ANameListDialog editor(nullptr);
    AnswerEntry("Bob", "2");
    editor.Add();
    MessageBoxReplies replies;
    replies.Push("The phone list could not be saved to C:\\ZELP\\ZELPDIAL.CSV.",
                 MB_OK | MB_ICONEXCLAMATION, IDOK);
    QSignalSpy finished(&editor, &QDialog::finished);
    editor.Save();
    EXPECT_EQ(finished.count(), 0);
    // This checks for the one line rather than the whole list because the passes differ: the full
    // disk's list also holds Ann,1, the directory gives no lines.
    EXPECT_TRUE(Lines(editor).contains("Bob,2"));
    EXPECT_TRUE(Enabled(editor, IDC_SAVE));
    // With no room for the new text, the old contents must still be there in full. A save that
    // emptied the file before writing would lose Ann.
    if (fullDisk) EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,1\r\n");
    else EXPECT_TRUE(std::filesystem::is_directory(programDir_ / "ZELPDIAL.CSV"));
    std::filesystem::remove_all(programDir_ / "ZELPDIAL.CSV");
  }
}

// A carriage return alone ends a line when reading, but saving ends lines with carriage return and
// line feed, so the file's line ends change even for entries nobody edited.
TEST_F(NameListTest, LinesEndedByCarriageReturnsAloneStaySeparate) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,555-0101\rBob,555-0202\r");
  ANameListDialog editor(nullptr);
  EXPECT_EQ(Lines(editor), (QStringList{"Ann,555-0101", "Bob,555-0202"}));
  AnswerEntry("Cid", "3");
  editor.Add();
  editor.Save();
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,555-0101\r\nBob,555-0202\r\nCid,3\r\n");
  ADialForm form(nullptr, settingsFile_);
  form.ReloadList();
  EXPECT_EQ(form.Names()->count(), 3);
}

// Lines in the Windows character set come back byte for byte; an edited or new line is UTF-8.
TEST_F(NameListTest, SaveWritesUneditedLinesBackAsTheyWereRead) {
  WriteProgramFile("ZELPDIAL.CSV", "Caf\xE9,1\r\n\x80uro,2\r\nZo\xEB,3\r\n");
  ANameListDialog editor(nullptr);
  EXPECT_EQ(Lines(editor).at(0), QString::fromUtf8("Caf\u00E9,1"));
  AnswerEntry(QString::fromUtf8("D\u00E9b"), "4");
  editor.Add();
  // Déb has just been sorted in ahead of Zoë, so the row is found by its text rather than by a
  // fixed number.
  editor.Lines()->SetCurrentSelection(Lines(editor).indexOf(QString::fromUtf8("Zo\u00EB,3")));
  AnswerEntry(QString::fromUtf8("Zo\u00EB"), "5");
  editor.Edit();
  editor.Save();
  // Café keeps its single byte E9 and the euro line its 80, while the edited Zoë changes from EB
  // to the UTF-8 pair C3 AB. The expected literal is split before the b of Déb because b is a hex
  // digit and would be read into the escape.
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Caf\xE9,1\r\nD\xC3\xA9"
                                             "b,4\r\nZo\xC3\xAB,5\r\n\x80uro,2\r\n");
}

// A line longer than any one text (another program's, 40,000 bytes) is one line of the editor
// and is saved back whole, in its own bytes.
TEST_F(NameListTest, SaveKeepsALineLongerThanAnyTextWhole) {
  // The byte E9 after the 40,000 letters is not valid UTF-8 there, so a save that cut the line or
  // converted it would not match the original bytes.
  const std::string longLine = std::string(40000, 'n') + "\xE9,555";
  WriteProgramFile("ZELPDIAL.CSV", "Bob,2\r\n" + longLine + "\r\n");
  ANameListDialog editor(nullptr);
  EXPECT_EQ(editor.Lines()->count(), 2);
  AnswerEntry("Ann", "1");
  editor.Add();
  editor.Save();
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,1\r\nBob,2\r\n" + longLine + "\r\n");
}

TEST_F(NameListTest, SaveOfALinkedListWritesItsTarget) {
  std::filesystem::create_directory(programDir_ / "shared");
  WriteProgramFile("shared/list.csv", "Ann,1\r\n");
  // The link's target is relative to the directory that holds the link. Saving has to write
  // through it: putting a new file in the link's place would leave shared/list.csv with its old
  // contents and cut the two apart.
  std::filesystem::create_symlink("shared/list.csv", programDir_ / "ZELPDIAL.CSV");
  ANameListDialog editor(nullptr);
  AnswerEntry("Bob", "2");
  editor.Add();
  editor.Save();
  EXPECT_TRUE(std::filesystem::is_symlink(programDir_ / "ZELPDIAL.CSV"));
  EXPECT_EQ(ReadProgramFile("shared/list.csv"), "Ann,1\r\nBob,2\r\n");
}

TEST_F(NameListTest, EnterAddsWithoutASelectionAndEditsWithOne) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n");
  ANameListDialog editor(nullptr);
  editor.show();
  struct Case {
    int selection;
    const char* shownName;
  };
  for (const Case& c : {Case{-1, ""}, Case{0, "Ann"}}) {
    editor.Lines()->SetCurrentSelection(c.selection);
    editor.Lines()->setFocus();
    // The starting text differs from both expected names. With an empty string, the Add case would
    // pass even if Enter opened nothing.
    QString shown = "<not opened>";
    AnswerNextModal<ANameNumberDialog>([&](ANameNumberDialog& entry) {
      shown = entry.NameField()->text();
      entry.EndDialog(IDCANCEL);
    });
    // The key click returns after the entry dialog has closed, so shown is already set. Closing
    // with IDCANCEL leaves the list as it was for the next pass.
    QTest::keyClick(editor.Lines(), Qt::Key_Return);
    EXPECT_EQ(shown, c.shownName) << c.selection;
  }
}

TEST_F(NameListTest, DoubleClickOnALineEditsIt) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n");
  ANameListDialog editor(nullptr);
  editor.show();
  QString shown = "<not opened>";
  // The row's rectangle is taken once the window is exposed, when the list has its final layout
  // and the clicks land on the row.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  QRect rect = editor.Lines()->visualItemRect(editor.Lines()->item(0));
  // This single click comes before any answer is set up, as no entry dialog is expected from it.
  // The number "1" found after the double click tells Edit from Add, which would open with empty
  // fields.
  QTest::mouseClick(editor.Lines()->viewport(), Qt::LeftButton, {}, rect.center());
  AnswerNextModal<ANameNumberDialog>([&](ANameNumberDialog& entry) {
    shown = entry.NumberField()->text();
    entry.EndDialog(IDCANCEL);
  });
  QTest::mouseDClick(editor.Lines()->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(shown, "1");
}

TEST_F(NameListTest, EntryDialogSavesOnlyWithBothFieldsFilled) {
  struct Case {
    const char* name;
    const char* number;
    bool saveEnabled;
  };
  const Case cases[] = {{"", "", false}, {"Ann", "", false}, {"", "1", false}, {"Ann", "1", true}};
  for (const Case& c : cases) {
    ANameNumberDialog entry(nullptr, c.name, c.number);
    ASSERT_TRUE(entry.Built());
    EXPECT_EQ(entry.windowTitle(), "Name and Phone Number");
    EXPECT_EQ(entry.Control(IDOK)->isEnabled(), c.saveEnabled) << c.name << "/" << c.number;
    // The button must also follow the text while the dialog is open: filling both fields turns it
    // on from any starting state, and clearing just one turns it off again.
    entry.NameField()->setText("Bob");
    entry.NumberField()->setText("2");
    EXPECT_TRUE(entry.Control(IDOK)->isEnabled());
    entry.NumberField()->clear();
    EXPECT_FALSE(entry.Control(IDOK)->isEnabled());
  }
}

TEST_F(NameListTest, EntryDialogReturnsTheNameAsTypedAndTheNumberQuoted) {
  ANameNumberDialog entry(nullptr, "Old", "1");
  AnswerNextModal<ANameNumberDialog>([](ANameNumberDialog& dialog) {
    Type(dialog, " Smith, John ", "555,1234");
    QTest::keyClick(dialog.NumberField(), Qt::Key_Return);  // Enter: the default button, Save
  });
  // The name keeps its comma and outer blanks and gets no quotes. The number is quoted because of
  // its comma, ready to be put after the name in a line of the file.
  EXPECT_EQ(entry.exec(), IDOK);
  EXPECT_EQ(entry.Name(), " Smith, John ");
  EXPECT_EQ(entry.Number(), "\"555,1234\"");
}

// More lines than the dial form can show: the editor keeps every one, and a Save after a change
// writes them all back, so none is dropped.
TEST_F(NameListTest, ListLongerThanTheFormShowsIsKeptWholeOnSave) {
  std::string csv;
  // The lines are written in falling order, so opening has to reorder the whole list. Adding
  // 100000 gives every name six digits, which makes text order the same as number order, from
  // N100000 to N116399.
  for (int i = 16399; i >= 0; --i)
    csv += "N" + std::to_string(100000 + i) + "," + std::to_string(i) + "\r\n";
  WriteProgramFile("ZELPDIAL.CSV", csv);
  ANameListDialog editor(nullptr);
  // A wrong count ends the test here, because item() gives null for a row that does not exist and
  // the next checks would use it.
  ASSERT_EQ(editor.Lines()->count(), 16400);
  EXPECT_EQ(editor.Lines()->item(0)->text(), "N100000,0");
  EXPECT_EQ(editor.Lines()->item(16399)->text(), "N116399,16399");
  AnswerEntry("A", "1");
  editor.Add();
  EXPECT_EQ(editor.Lines()->CurrentSelection(), 0);
  editor.Save();
  std::string expected = "A,1\r\n";
  for (int i = 0; i < 16400; ++i)
    expected += "N" + std::to_string(100000 + i) + "," + std::to_string(i) + "\r\n";
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), expected);
}

// Lines as the editor shows them keep the order the list gives new lines: equal texts in the
// file's order, letters without regard to case.
TEST_F(NameListTest, OpeningSortsLikeTheListAndKeepsEqualTextsInFileOrder) {
  WriteProgramFile("ZELPDIAL.CSV", "b,2\r\nA,1\r\nB,2\r\na,1\r\n");
  ANameListDialog editor(nullptr);
  // Without case the four lines are two pairs of equals. Within each pair the earlier line of the
  // file stays first, so b,2 precedes B,2 although A,1 precedes a,1.
  EXPECT_EQ(Lines(editor), (QStringList{"A,1", "a,1", "b,2", "B,2"}));
}

// 40,000 characters pasted into either field: nothing is cut without a word. Save says what
// fits, selects what does not, and keeps the dialog open; once it fits, it saves. An entry already
// longer in the file may keep its length when edited.
TEST_F(NameListTest, EntryFieldTooLongIsRefusedWithTheReason) {
  struct Case {
    bool name;
    const char* reason;
  };
  for (const Case& c :
       {Case{true, "A name can have at most 255 characters; this one is longer. The characters "
                   "past that are selected."},
        Case{false, "A number can have at most 255 characters; this one is longer. The "
                    "characters past that are selected."}}) {
    ANameNumberDialog entry(nullptr, MString("Ann"), MString("1"));
    entry.show();
    QLineEdit* field = c.name ? entry.NameField() : entry.NumberField();
    // Selecting everything first makes the insert replace the old text, as pasting over it would.
    field->selectAll();
    field->insert(QString(40000, QLatin1Char('5')));
    // The length is read back rather than taken as 40000 because a QLineEdit holds at most 32767
    // characters by default.
    const int pasted = static_cast<int>(field->text().size());
    EXPECT_GT(pasted, 30000) << c.reason;
    {
      // The replies last only for this first click. The second click below must save without a
      // message.
      MessageBoxReplies replies;
      replies.Push(c.reason, MB_OK | MB_ICONEXCLAMATION, IDOK);
      QTest::mouseClick(qobject_cast<QAbstractButton*>(entry.Control(IDOK)), Qt::LeftButton);
    }
    EXPECT_TRUE(entry.isVisible()) << c.reason;
    // Name() gives the last accepted value, not the field's text, so a refused Save leaves it at
    // Ann whichever field was too long.
    EXPECT_EQ(entry.Name(), "Ann") << "nothing saved";
    // The selection begins after the 255 characters that fit and runs to the end: for 32767
    // characters, 32512 are selected. Deleting them leaves exactly 255, which is still accepted.
    EXPECT_EQ(field->selectionStart(), 255);
    EXPECT_EQ(field->selectedText().size(), pasted - 255);
    field->del();  // the user takes out what is selected
    QTest::mouseClick(qobject_cast<QAbstractButton*>(entry.Control(IDOK)), Qt::LeftButton);
    EXPECT_FALSE(entry.isVisible()) << c.reason;
    // The number holds only fives and no comma, so no quotes are added and its stored length is
    // also 255.
    EXPECT_EQ((c.name ? entry.Name() : entry.Number()).GetLength(), 255);
  }

  // This name is 345 characters over the limit but no longer than it was on opening, so Save takes
  // it whole. No message is expected and no reply is set up.
  const std::string longName(600, 'L');
  ANameNumberDialog existing(nullptr, MString(longName), MString("1"));
  EXPECT_EQ(existing.NameField()->text().size(), 600);
  QTest::mouseClick(qobject_cast<QAbstractButton*>(existing.Control(IDOK)), Qt::LeftButton);
  EXPECT_EQ(existing.Name(), MString(longName));
}

}  // namespace
}  // namespace zelp
