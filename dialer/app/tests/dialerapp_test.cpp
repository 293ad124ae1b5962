// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The application object on a real X server: start-up, the single-instance marker, the wake-up
// of a running copy, the requests to close, and the hot key registered from the settings.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMenuBar>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/ui/tests/modalanswer.h"
#include "dialer/app/tests/programdirectory.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "dialer/core/hotkeyregistry.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/registeredmessages.h"
#include "platform/bus/windowmessages.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "foundation/mstring.h"
#include "platform/dospath.h"
#include "platform/help/winhelp.h"
#include "platform/messagetext.h"
#include "platform/module.h"
#include "platform/testing/waitfor.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

using testing::WaitFor;

// Starts the application object inside the test process and watches its effects from outside: the
// marker atom on the bus, broadcast messages, the bound hot keys and the logged warnings. Tests
// prepare the settings file and any dialog answer first, then call StartUp(), which may open a
// modal dialog before it returns, and end with ShutDown(). The marker is shared by everything on
// the bus, so one left behind would make the next StartUp() take itself for a second copy.
class DialerAppTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    // The skip returns at once, before the base class sets anything up.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server (scripts/test)";
    ProgramDirectoryTest::SetUp();
    // Without this, StartUp() would open Modem Settings and wait for an answer that most tests do
    // not give.
    MarkModemConfigured();
  }
  void WriteSettings(const std::string& text) {
    // Writing replaces the whole file, so the modem mark has to be added again afterwards.
    WriteProgramFile("ZELPDIAL.INI", text);
    MarkModemConfigured();
  }
};

TEST_F(DialerAppTest, StartUpShowsTheMainWindowAndAddsTheMarkerLast) {
  ADialerApp app;
  ASSERT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0) << "another dialer runs on this bus";
  ASSERT_TRUE(app.StartUp());
  ADialerFrame* frame = app.MainWindow();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), "ZELP Dialer");
  EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(frame->windowIcon().isNull());
  QStringList popups;
  for (QAction* action : frame->Menu()->actions()) popups << action->text();
  EXPECT_EQ(popups, (QStringList{"&File", "&Dial", "&Help"}));
  EXPECT_NE(GlobalFindAtom("MSGZELPDIAL"), 0);
  EXPECT_EQ(DialerSettingsFile(), "C:\\ZELP\\ZELPDIAL.INI");
  EXPECT_EQ(DialerCodesFile(), "C:\\ZELP\\ZELPPHO.COD");

  // The marker is checked between close() and ShutDown(), which shows that closing the window is
  // enough to remove it.
  frame->close();
  EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0) << "closing the main window removes the marker";
  EXPECT_EQ(app.ShutDown(), 0);
  EXPECT_EQ(app.MainWindow(), nullptr);
}

TEST_F(DialerAppTest, FirstStartWithoutAPortOpensModemSettingsOverTheShownWindow) {
  // An empty file undoes the modem mark made by SetUp().
  WriteProgramFile("ZELPDIAL.INI", "");
  bool opened = false;
  // Registered before StartUp(), because the dialog runs its own loop inside that call.
  AnswerNextModal<AModemSettingsDialog>([&](AModemSettingsDialog& dialog) {
    opened = true;
    EXPECT_TRUE(dialog.parentWidget() && dialog.parentWidget()->isVisible());
    // Called through QDialog, where reject() is public; it is virtual, so an override in the
    // dialog still runs.
    static_cast<QDialog&>(dialog).reject();
  });
  ADialerApp app;
  ASSERT_TRUE(app.StartUp()) << "the dialog's result is not used";
  EXPECT_TRUE(opened);
  EXPECT_NE(GlobalFindAtom("MSGZELPDIAL"), 0);
  app.MainWindow()->close();
  app.ShutDown();
}

TEST_F(DialerAppTest, SecondCopyBroadcastsTheWakeUpAndEnds) {
  uint16_t marker = GlobalAddAtom("MSGZELPDIAL");  // a running copy, as far as the bus can tell
  ASSERT_NE(marker, 0);
  unsigned wake = RegisterWindowMessage("MSGZELPDIAL");
  int heard = 0;
  // Counts just the wake-up with both parameters zero; other traffic on the bus is ignored.
  ASSERT_TRUE(WindowMessageService::Serve([&](unsigned message, uint32_t w, int32_t l) {
    if (message == wake && w == 0 && l == 0) ++heard;
  }));

  ADialerApp app;
  EXPECT_FALSE(app.StartUp());
  EXPECT_EQ(app.MainWindow(), nullptr);
  EXPECT_FALSE(app.CoreStarted());
  EXPECT_TRUE(WaitFor([&] { return heard == 1; }));
  // The handler refers to the local counter, so serving stops before the counter goes out of
  // scope.
  WindowMessageService::Stop();
  GlobalDeleteAtom(marker);
}

TEST_F(DialerAppTest, WakeUpRestoresAndRaisesTheWindow) {
  ADialerApp app;
  ASSERT_TRUE(app.StartUp());
  ADialerFrame* frame = app.MainWindow();
  frame->showMinimized();
  frame->OnWindowMessage(RegisterWindowMessage("MSGZELPDIAL"), 0, 0);
  // The window state changes through the X server and the window manager, not within the call,
  // hence the wait.
  EXPECT_TRUE(WaitFor([&] { return !(frame->windowState() & Qt::WindowMinimized); }));
  EXPECT_TRUE(frame->isVisible());
  app.ShutDown();
}

TEST_F(DialerAppTest, KillAppsMessagesCloseTheDialer) {
  for (const char* name : {"KV_KILL_APPS", "ZELP_KILL_TASKMAN_APPS"}) {
    ADialerApp app;
    ASSERT_TRUE(app.StartUp());
    ADialerFrame* frame = app.MainWindow();
    // Posted over the bus, unlike the direct call in the wake-up test, so this also covers the
    // delivery to the window.
    ASSERT_TRUE(PostMessage(HWND_BROADCAST, RegisterWindowMessage(name), 0, 0));
    EXPECT_TRUE(WaitFor([&] { return !frame->isVisible(); })) << name;
    EXPECT_EQ(GlobalFindAtom("MSGZELPDIAL"), 0) << name;
    app.ShutDown();
  }
}

// The program's warnings (qWarning) while one lives.
class Warnings {
 public:
  // One instance at a time: a second would take over lines_, and its destructor would set it to
  // null under the first.
  Warnings() : previous_(qInstallMessageHandler(Keep)) { lines_ = &kept_; }
  ~Warnings() {
    qInstallMessageHandler(previous_);
    lines_ = nullptr;
  }
  const std::vector<std::string>& Lines() const { return kept_; }

 private:
  // Qt takes a plain function without a context argument, so the target is reached through the
  // static lines_. Nothing is passed on to the previous handler: other message types are dropped
  // while an instance lives.
  static void Keep(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && lines_) lines_->push_back(text.toStdString());
  }
  static inline std::vector<std::string>* lines_ = nullptr;
  std::vector<std::string> kept_;
  QtMessageHandler previous_;
};

// A key without Ctrl or Alt, as only a hand-edited file can hold it, is not taken at start-up
// (Preferences refuses it): the start says so once and takes no key of the user's typing.
TEST_F(DialerAppTest, DialHotkeyFromSettingsIsRegistered) {
  struct Case {
    const char* settings;
    uint32_t stored;  // the value the file holds, or the default
    bool registered;
  };
  // The file holds decimal, the second column the same value in hex: 268566609 is 0x10020051,
  // which is Q alone (0x10000051) plus 0x20000 for Shift. Shift is enough for F5 but not for Q,
  // which the user types as a capital letter.
  const Case cases[] = {
      {"", 0x10050044, true},  // absent: Ctrl+Alt+D
      {"[ZELP Dialer]\r\nDialHotkey=0\r\n", 0, false},
      {"[ZELP Dialer]\r\nDialHotkey=268566644\r\n", 0x10020074, true},   // Shift+F5
      {"[ZELP Dialer]\r\nDialHotkey=268435537\r\n", 0x10000051, false},  // Q alone
      {"[ZELP Dialer]\r\nDialHotkey=268566609\r\n", 0x10020051, false},  // Shift+Q
      {"[ZELP Dialer]\r\nDialHotkey=268435488\r\n", 0x10000020, false},  // the space bar
  };
  for (const Case& c : cases) {
    WriteSettings(c.settings);
    // Created before the application, so that warnings from its start are caught, and destroyed
    // after it.
    Warnings warnings;
    ADialerApp app;
    ASSERT_TRUE(app.StartUp());
    // The default key may be bound only in the row without a setting: a zero or a refused key must
    // not fall back to it.
    EXPECT_EQ(HotKeys().IsBound(0x10050044), c.stored == 0x10050044) << c.settings;
    if (c.stored) {
      EXPECT_EQ(HotKeys().IsBound(c.stored), c.registered) << c.settings;
    }
    // Zero means no hot key, which is a valid choice and gives no warning.
    const bool refused = c.stored != 0 && !c.registered;
    const std::string said = "ZELP Dialer: " + FormatMessageText(TableText(IDS_HOTKEYNOTUSED),
                                                                 {"C:\\ZELP\\ZELPDIAL.INI"});
    // Whole lines are compared, so unrelated warnings do not disturb the count.
    EXPECT_EQ(std::count(warnings.Lines().begin(), warnings.Lines().end(), said), refused ? 1 : 0)
        << c.settings;
    if (refused) {
      EXPECT_NE(said.find("has no Ctrl or Alt"), std::string::npos) << said;
    }
    app.MainWindow()->close();
    app.ShutDown();
    EXPECT_FALSE(HotKeys().IsBound(c.stored)) << "released with the window";
  }
}

// Help did nothing and said nothing when no viewer could be started (the demo root had none).
TEST_F(DialerAppTest, HelpThatNoViewerCanShowSaysWhy) {
  ADialerApp app;
  ASSERT_TRUE(app.StartUp());
  // Copied before setenv(), which may invalidate the pointer that getenv() returned.
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  {
    MessageBoxReplies replies;
    // A single reply is queued, for the HELP_INDEX request; the HELP_QUIT after it has none
    // waiting.
    replies.Push(
        "Help cannot be shown: the help viewer (zelphelp) is neither beside the dialer nor on the PATH.",
        MB_OK | MB_ICONEXCLAMATION, IDOK);
    app.ShowHelp(0, HELP_INDEX);
    app.ShowHelp(0, HELP_QUIT);  // nothing to close: no box
  }
  setenv("PATH", path.c_str(), 1);
  app.ShutDown();
}

}  // namespace
}  // namespace zelp
