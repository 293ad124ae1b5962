// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window around the dial form, started as the program starts it: the form fills the
// client area, minimizing frees it (or not), the position is remembered, and the menu opens the
// names editor and the About box.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <filesystem>

#include <gtest/gtest.h>

#include "controls/syscolor.h"
#include "dialer/app/aboutdialog.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/dialform.h"
#include "dialer/app/findnamedialog.h"
#include "dialer/app/importnamesdialog.h"
#include "dialer/app/namelistdialog.h"
#include "dialer/app/namenumberdialog.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "dialer/ui/tests/modalanswer.h"
#include "dialer/app/tests/programdirectory.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/registeredmessages.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/menutemplate.h"
#include "platform/desktop/messagebox.h"
#include "platform/profile.h"
#include "platform/testing/smalltmpfs.h"
#include "resources/zelpdial/dialerlogo.h"
#include "resources/zelpdial/dialogs.h"
#include "resources/zelpdial/menus.h"

namespace zelp {
namespace {

// The tests drive the real main window through Start, which marks the modem as configured, starts
// the application and waits until the form has loaded its list. Program files that a test wants
// read at start must therefore be written before Start. Minimizing can destroy the form and
// restoring builds another, so tests fetch frame->Form() again instead of keeping the pointer.
// Modal dialogs block the command that opens them, so their answers are armed beforehand and run
// inside the dialog's own loop. The application lives in the fixture so that TearDown can end it
// when a test stops early.
class DialerFrameTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    // With a foreign marker on the bus StartUp would return false, so the tests are skipped rather
    // than failed.
    if (GlobalFindAtom("MSGZELPDIAL")) GTEST_SKIP() << "another dialer runs on this bus";
  }
  // The window closes first, then the application shuts down and is released, and only then does
  // the program directory go, so the application never outlives its files. A test that has already
  // released the application, or was skipped, leaves app_ null.
  void TearDown() override {
    if (app_) {
      if (app_->MainWindow()) app_->MainWindow()->close();
      app_->ShutDown();
      app_.reset();
    }
    ProgramDirectoryTest::TearDown();
  }

  // The result can be null after a failed start, since a function that returns a value can use
  // only EXPECT. The wait therefore tests both the frame and the form before it asks for the list.
  ADialerFrame* Start() {
    MarkModemConfigured();
    // On a second Start the new object is built before the assignment destroys the old one, so the
    // earlier application must already have been shut down.
    app_ = std::make_unique<ADialerApp>();
    EXPECT_TRUE(app_->StartUp());
    ADialerFrame* frame = app_->MainWindow();
    // The form on screen loads its list after its first painted frame.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return frame && frame->Form() && frame->Form()->ListLoaded(); }));
    return frame;
  }
  // This reads the settings file itself, so it shows what has been stored and not merely what the
  // window holds.
  std::string Setting(const char* key) {
    char buffer[256];
    GetPrivateProfileString("ZELP Dialer", key, "<none>", buffer, sizeof buffer,
                            settingsFile_.GetText());
    return buffer;
  }
  // A command missing from the menu counts as disabled, so one check covers both.
  static bool MenuEnabled(ADialerFrame* frame, unsigned command) {
    QAction* action = FindMenuCommand(frame->Menu(), command);
    return action && action->isEnabled();
  }

  std::unique_ptr<ADialerApp> app_;
};

TEST_F(DialerFrameTest, FormFillsTheClientAreaAndItsCommandsAreOffered) {
  ADialerFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  ADialForm* form = frame->Form();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  // Both positions are in the frame's coordinates. Equal origins here and equal sizes below mean
  // that the form covers the client area exactly.
  EXPECT_EQ(form->mapTo(frame, QPoint(0, 0)), frame->centralWidget()->pos());
  EXPECT_EQ(frame->centralWidget()->size(), form->size());
  for (unsigned command : {IDM_CLEAR, IDM_EDITLIST, IDM_ABOUT, IDM_MODEMSETTINGS, IDM_AREACODES,
                           IDM_COUNTRYCODES, IDM_PREFERENCES, IDM_DIAL})
    EXPECT_TRUE(MenuEnabled(frame, command)) << command;
}

TEST_F(DialerFrameTest, SystemColourChangeEmptiesTheColourCache) {
  ADialerFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  int reads = 0;
  // The replacement source counts its calls, which makes a cache hit visible: two requests for one
  // colour must cost one read.
  SetSysColorSource([&](int) {
    ++reads;
    return Rgb(1, 2, 3);
  });
  ClearSysColorCache();  // start-up painted with the real colours
  GetCachedSysColor(COLOR_BTNFACE);
  GetCachedSysColor(COLOR_BTNFACE);
  ASSERT_EQ(reads, 1);
  QPalette palette = QApplication::palette();
  QApplication::setPalette(QPalette(Qt::darkGray));
  // The palette change reaches the window as an event, so the events are run before the colour is
  // asked for again.
  QCoreApplication::processEvents();
  GetCachedSysColor(COLOR_BTNFACE);
  EXPECT_EQ(reads, 2) << "read again after the change";
  QApplication::setPalette(palette);
  // The source refers to the local counter and must be removed before the test ends. The cache is
  // emptied as well, or later tests would get the made-up colour.
  SetSysColorSource({});
  ClearSysColorCache();
}

TEST_F(DialerFrameTest, MinimizeFreesTheFormAndRestoreReloadsTheListAndTheLastNumber) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  WriteProgramFile("ZELPDIAL.INI", "[ZELP Dialer]\r\nLastNumber=555\r\n");
  ADialerFrame* frame = Start();
  ASSERT_EQ(frame->Form()->Number()->text(), "555");
  // This text is never stored. Seeing 555 after the restore proves that the new form took its
  // number from the settings.
  frame->Form()->Number()->setText("typed");
  frame->showMinimized();
  EXPECT_EQ(frame->Form(), nullptr);
  // Without a form the form's commands do nothing.
  for (unsigned command : {IDM_DIAL, IDM_CLEAR, IDM_EDITLIST}) frame->OnCommand(command);
  // The stored number is unchanged, so the dial command sent without a form recorded nothing.
  EXPECT_EQ(Setting("LastNumber"), "555");

  // The list grows while no form exists, so a count of two can come only from a fresh read.
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\nBob,222\r\n");
  frame->showNormal();
  ASSERT_NE(frame->Form(), nullptr);
  // The platform may report the state changes once more; the form that stays loads its list.
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return frame->Form() && frame->Form()->Names()->count() == 2; }));
  ASSERT_NE(frame->Form(), nullptr);
  EXPECT_EQ(frame->Form()->Number()->text(), "555");
  EXPECT_EQ(frame->centralWidget()->size(), frame->Form()->size());
}

TEST_F(DialerFrameTest, WithFreeResourcesOffTheFormSurvivesMinimizingWithItsTyping) {
  WriteProgramFile("ZELPDIAL.INI", "[ZELP Dialer]\r\nFreeResources=No\r\n");
  ADialerFrame* frame = Start();
  ADialForm* form = frame->Form();
  form->Number()->setText("typed");
  frame->showMinimized();
  // The same pointer, not just an equal text, shows that the form was kept and not rebuilt.
  EXPECT_EQ(frame->Form(), form);
  frame->showNormal();
  EXPECT_EQ(frame->Form(), form);
  EXPECT_EQ(form->Number()->text(), "typed");
}

TEST_F(DialerFrameTest, PositionIsRememberedAndOneOffTheScreenLeftToTheSystem) {
  WriteProgramFile("ZELPDIAL.INI", "[ZELP Dialer]\r\nLeft=40\r\nTop=50\r\n");
  ADialerFrame* frame = Start();
  EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(40, 50));
  const int screenHeight = frame->screen()->geometry().height();
  frame->move(60, 70);
  // A move is stored at once, without waiting for the window to close.
  EXPECT_EQ(Setting("Left"), "60");
  EXPECT_EQ(Setting("Top"), "70");
  frame->move(60, screenHeight + 10);
  // A top edge below the screen is stored as -32768, the mark for a position left to the system.
  // Left keeps its 60, because only the coordinate that is off the screen is replaced.
  EXPECT_EQ(Setting("Top"), "-32768");
  EXPECT_EQ(Setting("Left"), "60");

  frame->close();
  app_->ShutDown();
  // The second start reads Top=-32768 and Left=60 back from the settings.
  frame = Start();
  EXPECT_LT(frame->frameGeometry().top(), screenHeight) << "the system placed it on the screen";
}

// The position is written once the moves settle, so its failure comes late: it is said once,
// and the window goes on moving.
TEST_F(DialerFrameTest, PositionTheDiskCannotHoldIsSaidOnce) {
  testing::SmallTmpfs disk(programDir_.string(), 256);
  if (!disk.Mounted()) GTEST_SKIP() << "mounting a tmpfs is not permitted here";
  ADialerFrame* frame = Start();
  disk.Fill();
  MessageBoxReplies replies;
  replies.Push("The settings could not be saved to C:\\ZELP\\ZELPDIAL.INI.",
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  frame->move(60, 70);
  EXPECT_TRUE(QTest::qWaitFor([&] { return replies.Pending() == 0; }, 5000))
      << "the position that could not be written was not said";
  frame->move(80, 90);
  EXPECT_EQ(Setting("Left"), "80") << "kept until the moves settle";
  // A failed write gives the kept values up: the second write has been tried when they are gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Setting("Left") != "80"; }, 5000));
  EXPECT_EQ(replies.AskedSoFar().size(), 1u);
}

TEST_F(DialerFrameTest, FocusGivenToTheFrameGoesToTheForm) {
  ADialerFrame* frame = Start();
  // Focus moves only within the active window, so the frame is activated first.
  QApplication::setActiveWindow(frame);
  frame->setFocus();
  QCoreApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_TRUE(frame->Form()->isAncestorOf(focus)) << "the form's first tab stop, the names list";

  frame->Form()->Clear();     // the focus goes to the number field ...
  frame->Menu()->setFocus();  // ... away ...
  frame->setFocus();          // ... and back to where it was in the form
  EXPECT_EQ(QApplication::focusWidget(), frame->Form()->Number());
}

TEST_F(DialerFrameTest, AboutBoxOpensCentredOverTheMainWindowWithVersionIconAndLogo) {
  ADialerFrame* frame = Start();
  frame->move(100, 80);
  bool seen = false;
  AnswerNextModal<AAboutDialog>([&](AAboutDialog& about) {
    seen = true;
    EXPECT_EQ(about.windowTitle(), "ZELP Dialer");
    EXPECT_EQ(qobject_cast<QLabel*>(about.Control(IDC_ABOUTLINE1))->text(), "ZELP Dialer");
    EXPECT_EQ(qobject_cast<QLabel*>(about.Control(IDC_ABOUTLINE2))->text(), "Version 3.01");
    // The legal notice names the licence, whole on the line's two rows.
    QLabel* legal = qobject_cast<QLabel*>(about.Control(IDC_ABOUTLINE3));
    EXPECT_TRUE(legal->text().contains("ZELP"));
    EXPECT_TRUE(legal->text().contains("GPL-3.0-or-later")) << legal->text().toStdString();
    EXPECT_LE(legal->heightForWidth(legal->width()), legal->height()) << legal->width();
    QPoint offset = about.frameGeometry().center() - frame->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    EXPECT_EQ(about.HelpRequestNow(), (HelpRequest{0, HELP_INDEX}));
    EXPECT_TRUE(about.Control(ID_HELP)->isEnabled());
    bool hasIcon = false;
    for (QLabel* label : about.findChildren<QLabel*>())
      if (!label->pixmap().isNull()) hasIcon = true;
    EXPECT_TRUE(hasIcon);
    // The logo is painted at the anchor: the dialog there shows the bitmap's own pixels.
    QImage shown = about.grab().toImage();
    QImage logo = LoadDialerBitmap(IDB_LOGO).toImage();
    QPoint probe(kLogoWidth / 4, 30);  // inside the wordmark's band
    qreal ratio = about.devicePixelRatioF();
    EXPECT_EQ(shown.pixelColor((about.LogoOrigin() + probe) * ratio), logo.pixelColor(probe));
    QTest::mouseClick(qobject_cast<QAbstractButton*>(about.Control(IDOK)), Qt::LeftButton);
  });
  frame->OnCommand(IDM_ABOUT);
  EXPECT_TRUE(seen);
}

TEST_F(DialerFrameTest, EditListThatEndsWithSaveReloadsTheForm) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  ADialerFrame* frame = Start();
  AnswerNextModal<ANameListDialog>([](ANameListDialog& editor) {
    // The inner answer is armed before Add, which blocks until the entry dialog has closed. Save
    // therefore runs with the new entry already in the list.
    AnswerNextModal<ANameNumberDialog>([](ANameNumberDialog& entry) {
      entry.NameField()->setText("Bob");
      entry.NumberField()->setText("222");
      QTest::mouseClick(qobject_cast<QAbstractButton*>(entry.Control(IDOK)), Qt::LeftButton);
    });
    editor.Add();
    editor.Save();
  });
  frame->OnCommand(IDM_EDITLIST);
  ASSERT_NE(frame->Form(), nullptr);
  EXPECT_EQ(frame->Form()->Names()->count(), 2);
  EXPECT_EQ(frame->Form()->Names()->itemText(1), "Bob");
}

// Ctrl+F as the user presses it; what is typed narrows the list, Enter picks in the main window,
// a double click too, and Cancel changes nothing.
TEST_F(DialerFrameTest, FindNameNarrowsAsTypedAndPicksInTheMainWindow) {
  WriteProgramFile("ZELPDIAL.CSV",
                   "Zed,9\r\nJosé Núñez,(555) 123-4567\r\nAnn,555 9999\r\n0800 1212\r\n");
  ADialerFrame* frame = Start();
  frame->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
  std::vector<QStringList> shown;
  auto lines = [](AFindNameDialog& find) {
    QStringList texts;
    for (int i = 0; i < find.Found()->count(); ++i) texts << find.Found()->item(i)->text();
    return texts;
  };
  AnswerNextModal<AFindNameDialog>([&](AFindNameDialog& find) {
    shown.push_back(lines(find));
    QTest::keyClicks(find.Text(), "NUNE");
    shown.push_back(lines(find));
    find.Text()->clear();
    QTest::keyClicks(find.Text(), "555-123");
    shown.push_back(lines(find));
    QTest::keyClick(find.Text(), Qt::Key_Return);
  });
  QTest::keyClick(frame->Form()->Names(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_EQ(shown.size(), 3u) << "Ctrl+F opens Find Name";
  EXPECT_EQ(shown[0].size(), 4) << "nothing typed: every entry";
  EXPECT_EQ(shown[1], QStringList{"José Núñez\t(555) 123-4567"});
  EXPECT_EQ(shown[2], QStringList{"José Núñez\t(555) 123-4567"});
  EXPECT_EQ(frame->Form()->Names()->currentIndex(), 1);
  EXPECT_EQ(frame->Form()->Number()->text(), "(555) 123-4567");

  AnswerNextModal<AFindNameDialog>([&](AFindNameDialog& find) {
    QTest::keyClicks(find.Text(), "1212");
    ASSERT_EQ(find.Found()->count(), 1);
    const QRect first = find.Found()->visualItemRect(find.Found()->item(0));
    // A double click as the list sees one: a press on the item, then the second click.
    QTest::mouseClick(find.Found()->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(find.Found()->viewport(), Qt::LeftButton, {}, first.center());
  });
  frame->OnCommand(IDM_FINDNAME);
  EXPECT_EQ(frame->Form()->Names()->currentIndex(), 3);
  EXPECT_EQ(frame->Form()->Number()->text(), "0800 1212");

  AnswerNextModal<AFindNameDialog>([&](AFindNameDialog& find) {
    QTest::keyClicks(find.Text(), "zed");
    find.EndDialog(IDCANCEL);
  });
  frame->OnCommand(IDM_FINDNAME);
  EXPECT_EQ(frame->Form()->Names()->currentIndex(), 3) << "Cancel picks nothing";
}

// The preview lists what an import adds and what the list has already; Add writes the list and
// the form shows it; Cancel adds nothing.
TEST_F(DialerFrameTest, ImportPreviewShowsWhatIsAddedAndAddReloadsTheForm) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,(555) 123-4567\r\n");
  WriteProgramFile("in.csv", "First Name,Last Name,Mobile Phone,Home Phone\r\nAnn,Smith,+1 555 123 "
                             "4567,555 0000\r\nBob,,777 1,\r\n");
  const std::string file = (programDir_ / "in.csv").string();
  ADialerFrame* frame = Start();
  AnswerNextModal<AImportNamesDialog>([](AImportNamesDialog& preview) {
    EXPECT_EQ(preview.Entries()->count(), 2);
    EXPECT_EQ(preview.Entries()->item(0)->text(), "Ann Smith (home)\t555 0000");
    EXPECT_EQ(preview.Entries()->item(1)->text(), "Bob\t777 1");
    EXPECT_TRUE(preview.Summary().contains("2 numbers to add")) << preview.Summary().toStdString();
    EXPECT_TRUE(preview.Summary().contains("1 are in it already"));
    preview.EndDialog(IDCANCEL);
  });
  frame->ImportNamesFrom(file);
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,(555) 123-4567\r\n") << "Cancel adds nothing";

  AnswerNextModal<AImportNamesDialog>([](AImportNamesDialog& preview) {
    QTest::mouseClick(qobject_cast<QAbstractButton*>(preview.Control(IDOK)), Qt::LeftButton);
  });
  frame->ImportNamesFrom(file);
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"),
            "Ann Smith (home),555 0000\r\nAnn,(555) 123-4567\r\nBob,777 1\r\n");
  ASSERT_NE(frame->Form(), nullptr);
  EXPECT_EQ(frame->Form()->Names()->count(), 3);

  // A file that cannot be read says why, and no preview opens.
  AnswerNextModal<QMessageBox>([](QMessageBox& box) {
    EXPECT_TRUE(box.text().contains("cannot be imported")) << box.text().toStdString();
    box.reject();
  });
  frame->ImportNamesFrom((programDir_ / "missing.vcf").string());
}

// File > Export Names... writes the type chosen under "Files of type", and a name typed without
// its ending gets the type's.
TEST_F(DialerFrameTest, ExportNamesWritesTheChosenTypeUnderItsEnding) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,555 1\r\n");
  ADialerFrame* frame = Start();
  struct Case {
    int filterDowns;  // Down keys on "Files of type", as the user picks one
    const char* typed;
    const char* written;
    const char* begins;
  };
  const Case cases[] = {
      {0, "mine", "mine.vcf", "BEGIN:VCARD"},
      {1, "theirs", "theirs.csv", "Name,Phone\r\n"},
      {1, "named.vcf", "named.vcf", "BEGIN:VCARD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    AnswerNextModal<QFileDialog>([&](QFileDialog& dialog) {
      dialog.setDirectory(QString::fromStdString(programDir_.string()));
      auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
      ASSERT_NE(types, nullptr);
      for (int i = 0; i < c.filterDowns; ++i) QTest::keyClick(types, Qt::Key_Down);
      auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(QString::fromUtf8(c.typed));
      QTest::keyClick(name, Qt::Key_Return);
    });
    frame->OnCommand(IDM_EXPORTNAMES);
    EXPECT_TRUE(ReadProgramFile(c.written).starts_with(c.begins))
        << c.written << ": " << ReadProgramFile(c.written);
    EXPECT_FALSE(ProgramFileExists(c.typed) && std::string(c.typed) != c.written);
  }
}

// A list that cannot be written leaves the preview open with the message; the list is whole.
TEST_F(DialerFrameTest, ImportThatCannotWriteTheListSaysSoAndKeepsThePreview) {
  WriteProgramFile("in.vcf", "BEGIN:VCARD\r\nFN:Cy\r\nTEL:555 1\r\nEND:VCARD\r\n");
  ADialerFrame* frame = Start();
  std::filesystem::create_directory(programDir_ / "ZELPDIAL.CSV");
  bool told = false, stayed = false;
  AnswerNextModal<AImportNamesDialog>([&](AImportNamesDialog& preview) {
    AnswerNextModal<QMessageBox>([&](QMessageBox& box) {
      told = true;
      box.accept();
    });
    EXPECT_FALSE(preview.Add());
    stayed = preview.isVisible();
    preview.EndDialog(IDCANCEL);
  });
  frame->ImportNamesFrom((programDir_ / "in.vcf").string());
  EXPECT_TRUE(told);
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(std::filesystem::is_directory(programDir_ / "ZELPDIAL.CSV"));
}

TEST_F(DialerFrameTest, EditListThatEndsWithCancelLeavesTheFormAsItWas) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  ADialerFrame* frame = Start();
  // The typed text serves as a witness: a reload of the form would have replaced it.
  frame->Form()->Number()->setText("typed");
  AnswerNextModal<ANameListDialog>([](ANameListDialog& editor) { editor.EndDialog(IDCANCEL); });
  frame->OnCommand(IDM_EDITLIST);
  EXPECT_EQ(frame->Form()->Number()->text(), "typed");
}

// A window manager minimizes the frame while the names editor runs: the editor and what the
// user typed stay; the form goes once the editor has ended.
TEST_F(DialerFrameTest, MinimizeWhileTheNamesEditorRunsKeepsItAndFreesTheFormAfter) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  ADialerFrame* frame = Start();
  bool answered = false;
  AnswerNextModal<ANameListDialog>([&](ANameListDialog& editor) {
    AnswerNextModal<ANameNumberDialog>([&](ANameNumberDialog& entry) {
      entry.NameField()->setText("Bob");
      entry.NumberField()->setText("222");
      frame->showMinimized();  // with the entry dialog up
      // The state change is delivered here, while two modal loops are running, so a form freed too
      // early would be gone before the click.
      QCoreApplication::processEvents();
      QTest::mouseClick(qobject_cast<QAbstractButton*>(entry.Control(IDOK)), Qt::LeftButton);
    });
    editor.Add();
    QCoreApplication::processEvents();
    // The editor was opened by a command on the form, which is still running at this point, so the
    // form has to outlast it.
    EXPECT_NE(frame->Form(), nullptr) << "freed under the editor";
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.Lines()->count(), 2);
    answered = true;
    editor.Save();
  });
  frame->OnCommand(IDM_EDITLIST);
  EXPECT_TRUE(answered);
  // The entry typed before and confirmed after the minimizing reaches the file, so nothing was
  // lost on the way.
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,111\r\nBob,222\r\n");
  EXPECT_TRUE(QTest::qWaitFor([&] { return frame->Form() == nullptr; })) << "freed once it ended";
  // The platform may report the minimized state once more after the restore: restore again.
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (frame->isMinimized()) frame->showNormal();
    return frame->Form() && frame->Form()->Names()->count() == 2;
  }));
}

// The installer's kill message while dialogs run inside dialogs (the editor's entry dialog, its
// Delete question): each ends under its own loop, the window closes, nothing is freed twice.
TEST_F(DialerFrameTest, KillMessageEndsEveryDialogOfTheEditorThenTheWindow) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  const unsigned kill = RegisterWindowMessage("KV_KILL_APPS");
  // Each round starts an application of its own, because the message ends the one before.
  for (bool question : {false, true}) {
    SCOPED_TRACE(question ? "Delete question" : "entry dialog");
    ADialerFrame* frame = Start();
    bool killed = false;
    auto sendKill = [&] {
      // Minimizing first leaves the form waiting to be freed when the kill message arrives, so
      // both endings meet in the same nested loops.
      frame->showMinimized();
      QCoreApplication::processEvents();
      frame->OnWindowMessage(kill, 0, 0);
      killed = true;
    };
    AnswerNextModal<ANameListDialog>([&](ANameListDialog& editor) {
      if (question) {
        AnswerNextModal<QMessageBox>([&](QMessageBox&) { sendKill(); });
        // A line is selected first so that Delete has an entry to ask about.
        editor.Lines()->SetCurrentSelection(0);
        editor.Delete();
      } else {
        AnswerNextModal<ANameNumberDialog>([&](ANameNumberDialog&) { sendKill(); });
        editor.Add();
      }
      // Add or Delete has returned by now, so the inner loop has ended, and the editor must
      // already be closed although its own loop is still unwinding.
      EXPECT_FALSE(editor.isVisible()) << "the editor ends with its dialog";
    });
    frame->OnCommand(IDM_EDITLIST);
    EXPECT_TRUE(killed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isVisible(); })) << "the window closes";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Dialogs ended by the message count as cancelled: neither the new entry nor the deletion is
    // written.
    EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,111\r\n");
    app_->ShutDown();
    // Releasing the object here lets the next round start anew and leaves TearDown nothing to do.
    app_.reset();
  }
}

TEST_F(DialerFrameTest, StartRemovesTheTemporariesOfAKilledSave) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n");
  WriteProgramFile("ZELPDIAL.CSV.zelp-Ab12Cd", std::string(4096, 'x'));
  // Only leftovers that belong to the phone list may be removed; this one has the same ending but
  // another file's name and must stay.
  WriteProgramFile("ZELPDIAL.INI.zelp-Ab12Cd", "not the list's");
  ADialerFrame* frame = Start();
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(ProgramFileExists("ZELPDIAL.CSV.zelp-Ab12Cd"));
  EXPECT_TRUE(ProgramFileExists("ZELPDIAL.INI.zelp-Ab12Cd"));
  EXPECT_EQ(frame->Form()->Names()->count(), 1);
}

// The installer's kill message while the first start's Modem Settings is up: the dialog ends
// and so does the start, instead of leaving a program without a window.
TEST_F(DialerFrameTest, KillMessageDuringTheFirstModemSettingsEndsTheStart) {
  bool asked = false;
  // The handler reads app_ when it runs, not when it is armed, so it may be set up before the
  // application exists. It does not close the dialog itself; the message has to do that, or
  // StartUp would not return.
  AnswerNextModal<AModemSettingsDialog>([&](AModemSettingsDialog&) {
    asked = true;
    app_->MainWindow()->OnWindowMessage(RegisterWindowMessage("KV_KILL_APPS"), 0, 0);
  });
  // Start is not used here, because it marks the modem as configured, which would keep the dialog
  // from opening, and expects StartUp to succeed.
  app_ = std::make_unique<ADialerApp>();
  EXPECT_FALSE(app_->StartUp());
  EXPECT_TRUE(asked);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // An aborted start must take its marker away or never add it, otherwise the next copy would
  // believe that one is running.
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0);
}

}  // namespace
}  // namespace zelp
