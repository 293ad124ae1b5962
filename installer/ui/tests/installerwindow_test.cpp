// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's windows on the offscreen platform: the checks at creation, the three-second
// delay on the virtual clock, and whole runs through the dialogs with every box answered.
#include "installer/ui/installerwindow.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <filesystem>

#include "installer/resources/installerdialogs.h"
#include "installer/resources/installerstrings.h"
#include "installer/ui/installtypedialog.h"
#include "installer/ui/statuswindow.h"
#include "installer/ui/tests/installermessages.h"
#include "installer/ui/tests/modaldriver.h"
#include "installer/ui/welcomedialog.h"
#include "platform/desktop/controlclass.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "platform/testing/temproot.h"
#include "platform/testing/virtualclock.h"
#include "platform/testing/waitfor.h"
#include "platform/tickclock.h"

namespace zelp::installer {
namespace {

using zelp::testing::ReadHostFile;
using zelp::testing::WriteHostFile;

constexpr const char* kTitle = "ZELP Dialer Install Program";

// Each test works in its own temp root, on a virtual clock that moves only when the test advances
// it. A window's end shows up as ended_, set by either of the two callbacks that Window()
// installs. Those callbacks capture the fixture, so a window must be destroyed before the fixture
// is; a local in the test body is.
class InstallerWindowTest : public ::testing::Test {
 protected:
  InstallerWindowTest() {
    // The XDG homes must point into the temp root before a run writes its menu entry, since the
    // tests look for that entry under data/applications there.
    setenv("XDG_CONFIG_HOME", (root_.path() + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_.path() + "/data").c_str(), 1);
    RegisterInstallerStrings();
    RegisterInstallerDialogs();
    // DIST exists even for a test that never calls Distribution(), so such a test sees an empty
    // install directory, not a missing one.
    std::filesystem::create_directories(Dist(""));
    SetClock(&clock_);
  }
  // The destructor body runs before the members are destroyed, so the global clock is unhooked
  // while clock_ is still alive.
  ~InstallerWindowTest() override { SetClock(nullptr); }

  std::string Dist(const std::string& name) const { return root_.DriveC() + "/DIST/" + name; }
  // Writes a complete small distribution: script, one program, one help file, the built ZELPR.DLL
  // and an image. Tests then remove or overwrite single files to get their case. Call it once per
  // test, because copy_file throws when its target already exists.
  void Distribution() {
    WriteHostFile(Dist("install.ini"),
                  "[inifile]\n1=ZELPAPPS.INI\n[whereinini]\n1=ZELP Dialer\n"
                  "[install]\npath=C:\\ZELP\n[1I]\n1=zelpdial.exe\n[1H]\n1=zelpdial.hlp\n"
                  "[1D]\n1=zelpdial.exe\n[1N]\n1=ZELP Dialer\n[PMGroup]\nGroupName=ZELP Dialer\n");
    WriteHostFile(Dist("zelpdial.exe"), "dialer");
    WriteHostFile(Dist("zelpdial.hlp"), "help");
    std::filesystem::copy_file(ZELPR_DLL, Dist("ZELPR.DLL"));
    WriteHostFile(Dist("zelpdib.bmp"), Bitmap());
  }
  // A 4 x 3 8-bit bitmap, every pixel grey-blue.
  static std::string Bitmap() {
    // File header, info header, one palette entry and the pixels: 70 bytes in all. A row of four
    // 8-bit pixels is exactly 4 bytes, so the three rows need no padding. The pixels stay zero and
    // so all use palette entry 0.
    std::string b(14 + 40 + 4 + 12, '\0');
    // Stores a 32-bit value low byte first, as the format wants: 40 becomes 28 00 00 00 in hex.
    auto put = [&](size_t at, uint32_t v) {
      for (int i = 0; i < 4; ++i) b[at + i] = char(v >> (8 * i));
    };
    b[0] = 'B', b[1] = 'M';
    put(14, 40), put(18, 4), put(22, 3);
    b[26] = 1, b[28] = 8;
    put(46, 1);
    // A palette entry lies in the file as blue, green, red, zero. Written low byte first, this
    // value gives 80 60 40 00, which reads back as RGB 0x406080.
    put(54, 0x00406080);
    return b;
  }
  std::unique_ptr<InstallerWindow> Window() {
    auto w = std::make_unique<InstallerWindow>("C:\\DIST\\");
    w->onEnd = [this] { ended_ = true; };
    // Accepts each request and notes whether a reboot was asked for. Returning false instead would
    // count as a refusal and make the installer ask again.
    w->exitWindows = [this](bool reboot) {
      restarts_.push_back(reboot);
      ended_ = true;
      return true;
    };
    return w;
  }
  // Then runs what the installer still had posted: a step after its end would show a dialog
  // the driver was not given.
  void RunUntilEnded() {
    EXPECT_TRUE(zelp::testing::WaitFor([this] { return ended_; }));
    QCoreApplication::sendPostedEvents();
  }

  zelp::testing::TempRoot root_;
  VirtualClock clock_;
  bool ended_ = false;
  std::vector<bool> restarts_;
};

TEST_F(InstallerWindowTest, WithoutTheScriptCreationFails) {
  MessageBoxReplies replies;
  // The image is read first, so its box comes first; a missing image does not stop creation.
  replies.Push("Cannot open file: C:\\DIST\\zelpdib.bmp", MB_OK | MB_ICONHAND, IDOK);
  replies.Push("INSTALL.INI is not in the install directory.\n\rPlease check and restart Install.",
               MB_OK, IDOK);
  // Distribution() was not called, so both the image and the script are missing and both boxes are
  // due, in the order queued above.
  auto w = Window();
  EXPECT_FALSE(w->Create());
}

TEST_F(InstallerWindowTest, WithoutZelprCreationFails) {
  Distribution();
  std::filesystem::remove(Dist("ZELPR.DLL"));
  MessageBoxReplies replies;
  replies.Push("Cannot find ZELPR.DLL.", MB_OK | MB_ICONHAND, IDOK);
  auto w = Window();
  EXPECT_FALSE(w->Create());
  EXPECT_FALSE(IsControlClassRegistered("zelpr"));
}

TEST_F(InstallerWindowTest, DamagedImageIsLeftOutSilently) {
  Distribution();
  // The text keeps the BM signature but is only 13 bytes, shorter than the 14-byte file header. No
  // box reply is queued, as none is expected.
  WriteHostFile(Dist("zelpdib.bmp"), "BM not really");
  auto w = Window();
  EXPECT_TRUE(w->Create());
  EXPECT_FALSE(w->HasImage());
}

TEST_F(InstallerWindowTest, StatusWindowHoldsTheZelprProgressControl) {
  Distribution();
  auto w = Window();
  ASSERT_TRUE(w->Create());
  EXPECT_TRUE(w->HasImage());
  // Column 3, row 2 is the last pixel of the 4 x 3 image, so the whole of it must have been read.
  EXPECT_EQ(w->Image().PixelRgb(3, 2), 0x406080u);
  StatusWindow* status = w->Status();
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->isVisible());
  EXPECT_EQ(status->Range(), 8);
  EXPECT_EQ(status->Position(), 0);
  EXPECT_EQ(status->windowTitle(), QString::fromLatin1(kTitle));
  // The class check has to follow the window's destruction, which is what gives the registration
  // up.
  w.reset();
  EXPECT_FALSE(IsControlClassRegistered("zelpr"));
}

TEST_F(InstallerWindowTest, WelcomeOpensThreeSecondsAfterTheBackground) {
  Distribution();
  auto w = Window();
  ASSERT_TRUE(w->Create());
  bool opened = false;
  ModalDriver driver;
  driver.Then([&](QWidget* dialog) {
    opened = true;
    EXPECT_NE(qobject_cast<WelcomeDialog*>(dialog), nullptr);
    EXPECT_EQ(qobject_cast<QLineEdit*>(ControlById(dialog, IDC_DESTINATION))->text(), "C:\\ZELP");
    EXPECT_TRUE(ControlById(dialog, IDC_INSTALL_TO)->isVisible());
    EXPECT_FALSE(ControlById(dialog, IDC_PREVIOUSLY)->isVisible());
    Click(dialog, IDCANCEL);
  });
  // One millisecond short of the delay. The event rounds give the installer and the driver's timer
  // the chance to act too early; the single millisecond after them completes the 3000.
  clock_.Advance(2999);
  for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  clock_.Advance(1);
  RunUntilEnded();
  EXPECT_TRUE(opened);
}

TEST_F(InstallerWindowTest, EmptyDestinationAsksForADirectory) {
  Distribution();
  auto w = Window();
  ASSERT_TRUE(w->Create());
  MessageBoxReplies replies;
  replies.Push("Please enter a valid directory name!", MB_OK, IDOK);
  ModalDriver driver;
  driver.Then([&](QWidget* dialog) {
    qobject_cast<QLineEdit*>(ControlById(dialog, IDC_DESTINATION))->clear();
    // The click returns with the box already answered and the dialog still open, so the same
    // action can check it and then cancel to end the run.
    Click(dialog, IDOK);
    EXPECT_TRUE(dialog->isVisible());
    Click(dialog, IDCANCEL);
  });
  clock_.Advance(3000);
  RunUntilEnded();
}

TEST_F(InstallerWindowTest, InstallThenRemoveInOneRun) {
  Distribution();
  auto w = Window();
  ASSERT_TRUE(w->Create());
  MessageBoxReplies replies;
  // Cancel on the completion message keeps the installer running and brings the install type
  // dialog back, which the third action needs.
  replies.Push(kInstallCompleteText, MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDCANCEL);
  replies.Push(kRemoveQuestionText, MB_ICONQUESTION | MB_OKCANCEL, IDOK);
  replies.Push(kRemovedText, MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDOK);
  ModalDriver driver;
  driver.Then([](QWidget* welcome) {
    // The typed path is normalized on OK: upper case, without the space and the trailing
    // backslash. The files are therefore expected in MYZELP.
    qobject_cast<QLineEdit*>(ControlById(welcome, IDC_DESTINATION))->setText("c:\\my zelp\\");
    Click(welcome, IDOK);
  });
  driver.Then([](QWidget* choose) {
    EXPECT_FALSE(ControlById(choose, IDC_REMOVE)->isEnabled());
    Click(choose, IDC_INSTALL);
  });
  // The driver skips the dialog it acted on last, so this step runs only for a newly made dialog,
  // after the install has finished.
  driver.Then([&](QWidget* choose) {
    EXPECT_TRUE(ControlById(choose, IDC_REMOVE)->isEnabled());
    EXPECT_EQ(ReadHostFile(root_.DriveC() + "/MYZELP/zelpdial.exe"), "dialer");
    EXPECT_TRUE(
        std::filesystem::exists(root_.path() + "/data/applications/zelp-zelp-dialer-1.desktop"));
    Click(choose, IDC_REMOVE);
  });
  clock_.Advance(3000);
  RunUntilEnded();
  // Exactly one request to end, and without a reboot.
  EXPECT_EQ(restarts_, std::vector<bool>{false});
  EXPECT_FALSE(std::filesystem::exists(root_.DriveC() + "/MYZELP/zelpdial.exe"));
  EXPECT_FALSE(
      std::filesystem::exists(root_.path() + "/data/applications/zelp-zelp-dialer-1.desktop"));
}

// The copy ran synchronously after show(), so the status window was never painted during an
// install that asks nothing: its file line is painted with each file's name as the file goes.
TEST_F(InstallerWindowTest, StatusWindowPaintsEachFileAsItGoes) {
  Distribution();
  // Replaces the script from Distribution() with one that lists a second program, so that the file
  // line has to change between two programs and a help file.
  WriteHostFile(
      Dist("install.ini"),
      "[inifile]\n1=ZELPAPPS.INI\n[whereinini]\n1=ZELP Dialer\n[install]\npath=C:\\ZELP\n"
      "[1I]\n1=zelpdial.exe\n2=zelpnews.exe\n[1H]\n1=zelpdial.hlp\n[1N]\n1=ZELP Dialer\n");
  WriteHostFile(Dist("zelpnews.exe"), "news");
  auto w = Window();
  ASSERT_TRUE(w->Create());
  struct PaintLog : QObject {
    std::vector<std::string> texts;
    // Notes the label's text at the moment of each paint; returning false lets the label go on and
    // paint itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Paint)
        texts.push_back(qobject_cast<QLabel*>(watched)->text().toStdString());
      return false;
    }
  } painted;
  auto* fileLine = qobject_cast<QLabel*>(ControlById(w->Status(), IDC_STATUS_FILE));
  ASSERT_NE(fileLine, nullptr);
  fileLine->installEventFilter(&painted);
  MessageBoxReplies replies;
  replies.Push(kInstallCompleteText, MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDOK);
  ModalDriver driver;
  driver.Then([](QWidget* welcome) { Click(welcome, IDOK); });
  driver.Then([&](QWidget* choose) {
    // Drops paints from before the install, so that only those made during the click below count.
    painted.texts.clear();
    Click(choose, IDC_INSTALL);  // returns once the run is over
    fileLine->removeEventFilter(&painted);
  });
  clock_.Advance(3000);
  RunUntilEnded();
  for (const char* file : {"zelpdial.exe", "zelpnews.exe", "zelpdial.hlp"}) {
    EXPECT_NE(std::find(painted.texts.begin(), painted.texts.end(), file), painted.texts.end())
        << file << " was never painted";
  }
}

TEST_F(InstallerWindowTest, AddedShareRebootsAndARefusedRestartAsksAgain) {
  Distribution();
  auto w = Window();
  ASSERT_TRUE(w->Create());
  const std::string reboot =
      "ZELP Install processing is complete, select OK to close Install. The changes take effect "
      "the next time you log in. \r\nIf the product includes a registration card, please take a "
      "moment to fill it out.";
  MessageBoxReplies replies;
  replies.Push(reboot, MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDOK);
  replies.Push(reboot, MB_ICONQUESTION | MB_OKCANCEL | MB_TASKMODAL, IDOK);
  int refusals = 1;
  // Replaces the callback from Window(). With refusals at 1 the first call returns false and
  // leaves ended_ unset, so the wait goes on; the second finds 0 and accepts. Hence the message is
  // queued twice and two requests are recorded.
  w->exitWindows = [&](bool rebootAsked) {
    restarts_.push_back(rebootAsked);
    if (refusals-- > 0) return false;  // another program vetoed
    ended_ = true;
    return true;
  };
  ModalDriver driver;
  driver.Then([&](QWidget* welcome) {
    w->Context().state.shareAdded = true;  // as when the run put SHARE into AUTOEXEC.BAT
    Click(welcome, IDOK);
  });
  driver.Then([](QWidget* choose) { Click(choose, IDC_INSTALL); });
  clock_.Advance(3000);
  RunUntilEnded();
  EXPECT_EQ(restarts_, (std::vector<bool>{true, true}));
}

}  // namespace
}  // namespace zelp::installer
