// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// "zelpdial --import FILE" while a dialer runs, on the test's own session bus: the dialer runs
// in this process, the second program is the real zelpdial in a drive tree of its own (so that
// a preview of its own would add to another list, and never end by itself). The running dialer
// reads the file, raises its window with the preview, and the second program ends once it has
// handed the file over; what the dialer cannot read is said by both.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dialer/app/dialform.h"
#include "dialer/app/importnamesdialog.h"
#include "dialer/app/namelistdialog.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/listbox.h"
#include "platform/desktop/messagebox.h"
#include "dialer/app/tests/programcopy.h"
#include "platform/testing/waitfor.h"
#include "resources/zelpdial/menus.h"

#include "runningdialer.h"

namespace zelp {
namespace {

template <class Window>
Window* Showing() {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* found = qobject_cast<Window*>(window); found && found->isVisible()) return found;
  return nullptr;
}

class ImportHandOverTest : public RunningDialerTest {
 protected:
  void SetUp() override {
    RunningDialerTest::SetUp();
    ASSERT_TRUE(other_.Valid());
    files_ = other_.Root() + "/files";
    QDir().mkpath(files_);
  }
  void TearDown() override {
    if (second_.state() != QProcess::NotRunning) {
      second_.kill();
      second_.waitForFinished(5000);
    }
    RunningDialerTest::TearDown();
  }

  void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(files_ + "/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // "zelpdial --import FILE" from the files' folder, in the other drive tree.
  void StartSecond(const QString& file) {
    second_.setProcessEnvironment(other_.Environment());
    second_.setWorkingDirectory(files_);
    second_.start(other_.Program(), {"--import", file});
    ASSERT_TRUE(second_.waitForStarted(5000));
  }
  bool SecondEnded() const { return second_.state() == QProcess::NotRunning; }
  int SecondExitCode() const {
    return second_.exitStatus() == QProcess::NormalExit ? second_.exitCode() : -1;
  }
  std::string SecondErrors() { return second_.readAllStandardError().toStdString(); }

  ProgramCopy other_;  // a preview of its own would add to its list
  QString files_;
  QProcess second_;
};

TEST_F(ImportHandOverTest, TheRunningDialerShowsThePreviewAndTheSecondProgramEnds) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,(555) 123-4567\r\n");
  WriteFile("in.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Smith\r\nTEL;TYPE=CELL:+1 555 123 "
                      "4567\r\nTEL;TYPE=HOME:555 0000\r\nEND:VCARD\r\nBEGIN:VCARD\r\nVERSION:3.0"
                      "\r\nFN:Bob\r\nTEL:777 1\r\nEND:VCARD\r\n");
  ADialerFrame* frame = app_->MainWindow();
  ASSERT_NE(frame, nullptr);
  frame->showMinimized();
  ASSERT_TRUE(testing::WaitFor([&] { return frame->IsIconic(); }));

  QStringList entries;
  QString summary;
  bool raised = false, overTheFrame = false;
  int exitCode = -2;
  // A relative name: the dialer reads it against the second program's folder.
  StartSecond("in.vcf");
  ModalScript script({{[&] { return Showing<AImportNamesDialog>() && SecondEnded(); },
                       [&] {
                         AImportNamesDialog* preview = Showing<AImportNamesDialog>();
                         for (int i = 0; i < preview->Entries()->count(); ++i)
                           entries << preview->Entries()->item(i)->text();
                         summary = preview->Summary();
                         raised = !frame->IsIconic() && frame->isVisible();
                         overTheFrame = preview->parentWidget() == frame;
                         exitCode = SecondExitCode();
                         preview->Add();
                       }}});
  ASSERT_TRUE(testing::WaitFor([&] { return script.Done(); }, 20000)) << SecondErrors();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(SecondErrors(), "");
  EXPECT_EQ(entries, (QStringList{"Ann Smith (home)\t555 0000", "Bob\t777 1"}));
  EXPECT_TRUE(summary.contains(files_ + "/in.vcf")) << summary.toStdString();
  EXPECT_TRUE(raised) << "the dialer stayed minimized";
  EXPECT_TRUE(overTheFrame);
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"),
            "Ann Smith (home),555 0000\r\nAnn,(555) 123-4567\r\nBob,777 1\r\n");
  ASSERT_TRUE(testing::WaitFor([&] { return frame->Form() && frame->Form()->ListLoaded(); }));
  EXPECT_EQ(frame->Form()->Names()->count(), 3) << "the form shows the additions";
  EXPECT_FALSE(QFile::exists(other_.Dir() + "ZELPDIAL.CSV"));
}

TEST_F(ImportHandOverTest, WhatTheDialerCannotReadIsSaidThereAndByTheSecondProgram) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n");
  WriteFile("junk.csv", "\x01\x02\x03");
  QDir(files_).mkdir("folder.vcf");
  struct Case {
    QString file;
    const char* why;
  };
  const Case cases[] = {
      {"missing.vcf", "missing.vcf cannot be imported: No such file or directory."},
      {"folder.vcf", "folder.vcf cannot be imported: it is not a file."},
      {"junk.csv", "junk.csv cannot be imported: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    QString shown;
    bool previewOpened = false;
    StartSecond(c.file);
    ModalScript script({{[] { return Showing<QMessageBox>() != nullptr; },
                         [&] {
                           shown = Showing<QMessageBox>()->text();
                           previewOpened = Showing<AImportNamesDialog>() != nullptr;
                           Showing<QMessageBox>()->accept();
                         }}});
    ASSERT_TRUE(testing::WaitFor([&] { return script.Done() && SecondEnded(); }, 20000));
    const std::string errors = SecondErrors();
    EXPECT_EQ(SecondExitCode(), 1);
    EXPECT_NE(errors.find("zelpdial: " + files_.toStdString() + "/" + c.why), std::string::npos)
        << errors;
    EXPECT_NE(shown.indexOf(files_ + "/" + c.why), -1) << shown.toStdString();
    EXPECT_FALSE(previewOpened);
    EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,1\r\n");
  }
}

// The editor writes the list it holds on Save: the preview opens once it has closed, and adds to
// what the editor saved.
TEST_F(ImportHandOverTest, ThePreviewWaitsForTheNamesEditorToClose) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n");
  WriteFile("in.csv", "Name,Phone\r\nBob,777 1\r\n");
  ADialerFrame* frame = app_->MainWindow();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(testing::WaitFor([&] { return frame->Form() && frame->Form()->ListLoaded(); }));
  bool previewWithTheEditor = true;
  QStringList entries;
  ModalScript script({
      {[] { return Showing<ANameListDialog>() != nullptr; }, [&] { StartSecond("in.csv"); }},
      {[&] { return SecondEnded(); },
       [&] {
         previewWithTheEditor = Showing<AImportNamesDialog>() != nullptr;
         static_cast<QDialog*>(Showing<ANameListDialog>())->reject();
       }},
      {[] { return Showing<AImportNamesDialog>() != nullptr; },
       [&] {
         AImportNamesDialog* preview = Showing<AImportNamesDialog>();
         for (int i = 0; i < preview->Entries()->count(); ++i)
           entries << preview->Entries()->item(i)->text();
         preview->Add();
       }},
  });
  QTimer::singleShot(0, frame, [frame] { frame->OnCommand(IDM_EDITLIST); });
  ASSERT_TRUE(testing::WaitFor([&] { return script.Done(); }, 20000))
      << "steps run: " << script.StepsRun();
  EXPECT_EQ(SecondExitCode(), 0) << SecondErrors();
  EXPECT_FALSE(previewWithTheEditor);
  EXPECT_EQ(entries, QStringList{"Bob\t777 1"});
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,1\r\nBob,777 1\r\n");
}

TEST_F(ImportHandOverTest, WhatTheSecondProgramAddsWithoutAskingTheDialerShowsAtOnce) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n");
  WriteFile("in.csv", "Name,Phone\r\nBob,777 1\r\n");
  ADialerFrame* frame = app_->MainWindow();
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(testing::WaitFor([&] { return frame->Form() && frame->Form()->ListLoaded(); }));
  ASSERT_EQ(frame->Form()->Names()->count(), 1);
  // This time the second program keeps its files beside the running dialer's: the same list.
  const QString program = QString::fromStdString(DosToHostPath("C:\\ZELP\\zelpdial"));
  ASSERT_TRUE(QFile::copy(ZELPDIAL_PATH, program));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("XDG_RUNTIME_DIR", other_.Root());
  second_.setProcessEnvironment(environment);
  second_.setWorkingDirectory(files_);
  second_.start(program, {"--import", "in.csv", "--yes"});
  ASSERT_TRUE(second_.waitForStarted(5000));
  ASSERT_TRUE(testing::WaitFor([&] { return SecondEnded(); }, 20000));
  EXPECT_EQ(SecondExitCode(), 0) << SecondErrors();
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,1\r\nBob,777 1\r\n");
  EXPECT_TRUE(testing::WaitFor([&] { return frame->Form()->Names()->count() == 2; }, 5000))
      << "the dialer still shows " << frame->Form()->Names()->count() << " names";
}

}  // namespace
}  // namespace zelp
