// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer as a native Wayland client of a headless weston the test binary starts (no X
// display at all): its windows and dialogs are mapped by the compositor, a D-Bus dial and a tel:
// link handed over by a second copy reach the simulated modem, the stored window position is
// never replaced by what the compositor reports, and minimize frees the form when
// "FreeResources" is on until the window is brought back.
#include <QDialog>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProcess>
#include <QWindow>

#include <memory>
#include <string>
#include <vector>

#include "dialer/app/dialform.h"
#include "dialer/app/preferencesdialog.h"
#include "dialer/core/hotkeyregistry.h"
#include "platform/profile.h"
#include "resources/zelpdial/menus.h"
#include "resources/zelpdial/preferencesdialog.h"
#include "runningdialer.h"

namespace zelp {
namespace {

using testing::ServeFor;
using testing::WaitFor;

class WaylandDialerTest : public RunningDialerTest {
 protected:
  void SetUp() override {
    RunningDialerTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitFor([this] { return Mapped(Frame()); })) << "the main window was not mapped";
  }
  std::string ExtraSettings() override {
    return "[ZELP Dialer]\r\nLeft=123\r\nTop=45\r\nFreeResources=" + freeResources_ + "\r\n";
  }
  ADialerFrame* Frame() const { return app_->MainWindow(); }
  std::string Stored(const char* key) const {
    char buffer[64] = {};
    GetPrivateProfileString("ZELP Dialer", key, "<none>", buffer, sizeof buffer,
                            "C:\\ZELP\\ZELPDIAL.INI");
    return buffer;
  }
  static bool Mapped(QWidget* window) {
    return window && window->windowHandle() && window->windowHandle()->isExposed();
  }
  static QDialog* ModalDialog() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->isVisible() ? dialog : nullptr;
  }
  bool Dialled(const std::string& command) const {
    for (const std::string& line : DialCommands())
      if (line == command) return true;
    return false;
  }

  std::string freeResources_ = "0";
};

// Each dialog the menu opens is a window the compositor maps, with its own caption.
TEST_F(WaylandDialerTest, MenuDialogsAreMappedByTheCompositor) {
  struct Case {
    unsigned command;
    const char* caption;
  };
  for (const Case& c : {Case{IDM_PREFERENCES, "Preferences"}, Case{IDM_ABOUT, "ZELP Dialer"},
                        Case{IDM_MODEMSETTINGS, "Modem Settings"}, Case{IDM_EDITLIST, "Names"}}) {
    SCOPED_TRACE(c.caption);
    QString caption;
    bool mapped = false;
    ModalScript script({{[] { return ModalDialog() && Mapped(ModalDialog()); },
                         [&] {
                           caption = ModalDialog()->windowTitle();
                           mapped = true;
                           ModalDialog()->reject();
                         }}});
    Frame()->OnCommand(c.command);  // returns once the dialog has closed
    EXPECT_TRUE(WaitFor([&] { return script.Done(); }, 5000));
    EXPECT_TRUE(mapped);
    EXPECT_TRUE(caption.contains(QLatin1String(c.caption))) << caption.toStdString();
  }
}

// No program takes a key for itself here: Preferences gives the command to bind instead.
TEST_F(WaylandDialerTest, PreferencesGivesTheCommandToBindInTheDesktop) {
  EXPECT_FALSE(HotKeys().HasBackend());
  QString note;
  ModalScript script({{[] { return qobject_cast<APreferencesDialog*>(ModalDialog()) != nullptr; },
                       [&] {
                         auto* dialog = qobject_cast<APreferencesDialog*>(ModalDialog());
                         if (dialog->ShowsNoHotKeyNote())
                           note = qobject_cast<QLabel*>(dialog->Control(IDC_HOTKEYNOTE))->text();
                         static_cast<QDialog*>(dialog)->reject();
                       }}});
  Frame()->OnCommand(IDM_PREFERENCES);
  ASSERT_TRUE(WaitFor([&] { return script.Done(); }, 5000));
  EXPECT_TRUE(note.contains(QLatin1String("zelpdde dial-selection"))) << note.toStdString();
  for (const char* desktop : {"GNOME", "KDE", "sway", "bindsym"})
    EXPECT_TRUE(note.contains(QLatin1String(desktop))) << desktop;
}

// The Dial dialog runs modally inside the dialer's handler: the script checks and closes it from
// within that loop.
class WaylandDialTest : public WaylandDialerTest {
 protected:
  // Waits for command at the modem with the Dial dialog mapped, then closes that dialog.
  void ExpectDialAndClose(const std::string& command) {
    expected_ = command;
    script_ = std::make_unique<ModalScript>(std::vector<ModalScript::Step>{
        {[this] { return !DialCommands().empty() && OpenDialDialog() && Mapped(OpenDialDialog()); },
         [] { OpenDialDialog()->CloseDialog(); }}});
  }
  void TearDown() override {
    if (script_) {
      EXPECT_TRUE(WaitFor([this] { return script_->Done(); }, 15000)) << "no dial";
      EXPECT_EQ(DialCommands(), std::vector<std::string>{expected_});
    }
    script_.reset();
    WaylandDialerTest::TearDown();
  }
  std::string expected_;
  std::unique_ptr<ModalScript> script_;
};

TEST_F(WaylandDialTest, BusDialReachesTheSimulatedModem) {
  ExpectDialAndClose("ATDT5551234");
  ToolRun dial = Zelpdde({"dial", "555-1234"}).Finish();
  EXPECT_EQ(dial.exitCode, 0) << dial.err;
}

// A link opened with the dialer running: the second copy (a Wayland client too) hands it over.
TEST_F(WaylandDialTest, LinkGoesToTheRunningDialer) {
  const QString copy = QString::fromStdString((programDir_ / "zelpdial").string());
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZELPDIAL_PATH), copy));
  ExpectDialAndClose("ATDT5550199");
  QProcess second;
  second.setProcessChannelMode(QProcess::ForwardedChannels);
  second.start(copy, {"tel:555-0199"});
  EXPECT_TRUE(WaitFor([&] { return second.state() == QProcess::NotRunning; }, 15000));
  EXPECT_EQ(second.exitCode(), 0);
}

// Frames here stand where the compositor puts them and say they stand at 0,0.
TEST_F(WaylandDialerTest, StoredPositionIsKept) {
  Frame()->move(400, 300);
  ServeFor(200);
  Frame()->close();
  ServeFor(100);
  EXPECT_EQ(Stored("Left"), "123");
  EXPECT_EQ(Stored("Top"), "45");
}

class WaylandFreeResourcesTest : public WaylandDialerTest {
 protected:
  WaylandFreeResourcesTest() { freeResources_ = "1"; }
};

// The compositor takes the minimized window away and says nothing more: the form stays freed
// until the window is brought back (here by a second start's wake-up message).
TEST_F(WaylandFreeResourcesTest, MinimizeFreesTheFormUntilTheWindowComesBack) {
  ASSERT_NE(Frame()->Form(), nullptr);
  Frame()->showMinimized();
  ServeFor(300);
  EXPECT_EQ(Frame()->Form(), nullptr) << "the form was not freed, or came back at once";
  ToolRun wake = Zelpdde({"post", "ZELPDIAL", "MSGZELPDIAL"}).Finish();
  ASSERT_EQ(wake.exitCode, 0) << wake.err;
  ASSERT_TRUE(WaitFor([this] { return Frame()->Form() != nullptr; })) << "the form never came back";
  EXPECT_TRUE(Frame()->Form()->isVisible());
}

}  // namespace
}  // namespace zelp
