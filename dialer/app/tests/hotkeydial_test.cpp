// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial hot key on a real X server: a key pressed with xdotool while the focused program holds
// the PRIMARY selection opens the Dial dialog with that text, its first CR and LF gone; with
// nothing selected there, even while another program (xclip) still holds PRIMARY, the dialog
// opens empty. Runs on a private session bus of its own.
#include <QClipboard>
#include <QGuiApplication>

#include <optional>

#include "dialer/core/hotkeyregistry.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "platform/testing/openbox.h"
#include "privatesessionbus.h"
#include "runningdialer.h"

namespace zelp {
namespace {

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

class HotKeyDialTest : public RunningDialerTest {
 protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      GTEST_SKIP() << "needs an X server (scripts/test runs one)";
    RunningDialerTest::SetUp();
  }
  void TearDown() override {
    for (QProcess* process : {&selectionOwner_, &focusedProgram_}) {
      if (process->state() == QProcess::NotRunning) continue;
      process->kill();
      process->waitForFinished(2000);
    }
    RunningDialerTest::TearDown();
  }

  // Another program takes the keyboard focus, with text selected in it or not.
  void FocusOtherProgram(const QStringList& arguments) {
    focusedProgram_.start(SELECTION_HOLDER_PATH, arguments);
    ASSERT_TRUE(focusedProgram_.waitForStarted(5000));
    ASSERT_TRUE(testing::WaitFor([this] { return focusedProgram_.canReadLine(); }))
        << "the focused program did not come up";
    ASSERT_EQ(focusedProgram_.readLine().trimmed(), "ready");
  }

  // Another program selects text: xclip owns PRIMARY until it is killed.
  void SelectInOtherProgram(const QByteArray& text) {
    selectionOwner_.start("xclip", {"-quiet", "-selection", "primary", "-i"});
    ASSERT_TRUE(selectionOwner_.waitForStarted(5000)) << "xclip is not installed";
    selectionOwner_.write(text);
    selectionOwner_.closeWriteChannel();
    // xclip owns the selection once it has read its input.
    ASSERT_TRUE(testing::WaitFor(
        [] { return !QGuiApplication::clipboard()->text(QClipboard::Selection).isEmpty(); }));
  }

  // Presses the key with xdotool and returns the dial string field of the Dial dialog it opens
  // (closing that dialog), or nothing when none opened.
  std::optional<QString> PressHotKeyAndReadDialDialog(const char* keys) {
    return RunAndReadDialDialog("xdotool", {"key", keys});
  }

  // Runs program (which makes the dialer do the hot key's work) and returns the Dial dialog's
  // dial string field as PressHotKeyAndReadDialDialog does.
  std::optional<QString> RunAndReadDialDialog(const QString& program,
                                              const QStringList& arguments) {
    std::optional<QString> field;
    ModalScript script({{[] { return OpenDialDialog() != nullptr; },
                         [&field] {
                           field = DialField(OpenDialDialog());
                           OpenDialDialog()->CloseDialog();
                         }}});
    QProcess key;
    key.start(program, arguments);
    EXPECT_TRUE(testing::WaitFor([&] { return key.state() == QProcess::NotRunning; }, 10000))
        << program.toStdString() << " did not run";
    EXPECT_EQ(key.exitCode(), 0) << key.readAllStandardError().toStdString();
    testing::WaitFor([&] { return script.Done(); }, 10000);
    return field;
  }

  QProcess selectionOwner_;
  QProcess focusedProgram_;
};

TEST_F(HotKeyDialTest, SelectionOfTwoLinesInAnotherProgramDialsAsOneNumber) {
  ASSERT_TRUE(HotKeys().IsBound(268763204u)) << "Ctrl+Alt+D was not grabbed at start-up";
  QGuiApplication::clipboard()->setText("previous contents");
  FocusOtherProgram({"--select", "555-1234\r\nx"});
  ASSERT_TRUE(testing::WaitFor(
      [] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == "555-1234\r\nx"; }));
  std::optional<QString> field = PressHotKeyAndReadDialDialog("ctrl+alt+d");
  ASSERT_TRUE(field) << "the hot key opened no Dial dialog";
  EXPECT_EQ(*field, "555-1234x");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "555-1234\r\nx");  // the old text is gone
}

// PRIMARY is the last selection made anywhere: one left in a program that has no focus now is
// not what the user picked.
TEST_F(HotKeyDialTest, SelectionOfAProgramWithoutTheFocusIsNotDialled) {
  SelectInOtherProgram("555-2468");
  FocusOtherProgram({});
  std::optional<QString> field = PressHotKeyAndReadDialDialog("ctrl+alt+d");
  ASSERT_TRUE(field) << "the hot key opened no Dial dialog";
  EXPECT_EQ(*field, "");
  EXPECT_TRUE(DialCommands().empty());
}

// A window manager reparents each program's window into a frame of its own and moves the focus
// itself: the owner is still compared with the focused program, not with the frame.
TEST_F(HotKeyDialTest, UnderAWindowManagerOnlyTheFocusedProgramsSelectionIsDialled) {
  QProcess manager;
  const QString problem = testing::StartOpenbox(manager, QProcessEnvironment::systemEnvironment());
  ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

  SelectInOtherProgram("555-2468");
  FocusOtherProgram({});
  std::optional<QString> field = PressHotKeyAndReadDialDialog("ctrl+alt+d");
  ASSERT_TRUE(field) << "the hot key opened no Dial dialog";
  EXPECT_EQ(*field, "");

  focusedProgram_.kill();
  focusedProgram_.waitForFinished(2000);
  FocusOtherProgram({"--select", "555-1357"});
  ASSERT_TRUE(testing::WaitFor(
      [] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == "555-1357"; }));
  field = PressHotKeyAndReadDialDialog("ctrl+alt+d");
  ASSERT_TRUE(field) << "the hot key opened no Dial dialog";
  EXPECT_EQ(*field, "555-1357");

  manager.terminate();
  if (!manager.waitForFinished(5000)) manager.kill();
}

// Text selected around a number, or text made to look like one: after ";" a modem would run the
// rest as its commands. The user is told why nothing is dialled, and the modem gets nothing.
TEST_F(HotKeyDialTest, SelectedTextThatIsNotANumberIsRefusedAndNeverReachesTheModem) {
  for (const char* selected : {"555-1234;Z", "Call 555-1234;Q1 now"}) {
    SCOPED_TRACE(selected);
    FocusOtherProgram({"--select", selected});
    ASSERT_TRUE(testing::WaitFor(
        [&] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == selected; }));
    MessageBoxReplies replies([](const std::string&) {});
    replies.Push("", MB_OK | MB_ICONEXCLAMATION, IDOK);
    QProcess key;
    key.start("xdotool", {"key", "ctrl+alt+d"});
    ASSERT_TRUE(key.waitForFinished(5000)) << "xdotool is not installed";
    ASSERT_TRUE(testing::WaitFor([&] { return replies.Pending() == 0; }, 10000))
        << "nothing was said";
    const std::string& said = replies.AskedSoFar()[0].text;
    EXPECT_NE(said.find(std::string(selected) + "\n\nIt holds \";\""), std::string::npos) << said;
    EXPECT_EQ(OpenDialDialog(), nullptr);
    EXPECT_TRUE(modem_->CommandLines().empty());
    focusedProgram_.kill();
    focusedProgram_.waitForFinished(2000);
  }
}

TEST_F(HotKeyDialTest, NothingSelectedOpensTheDialDialogEmpty) {
  QGuiApplication::clipboard()->setText("555-0000");
  std::optional<QString> field = PressHotKeyAndReadDialDialog("ctrl+alt+d");
  ASSERT_TRUE(field) << "the hot key opened no Dial dialog";
  EXPECT_EQ(*field, "");
  EXPECT_TRUE(DialCommands().empty());
}

// The command a desktop's own shortcut settings run does the key's work, here as on X11.
TEST_F(HotKeyDialTest, DialSelectionCommandDialsTheFocusedProgramsSelection) {
  FocusOtherProgram({"--select", "555-1234\r\nx"});
  ASSERT_TRUE(testing::WaitFor(
      [] { return QGuiApplication::clipboard()->text(QClipboard::Selection) == "555-1234\r\nx"; }));
  std::optional<QString> field = RunAndReadDialDialog(ZELPDDE_PATH, {"dial-selection"});
  ASSERT_TRUE(field) << "dial-selection opened no Dial dialog";
  EXPECT_EQ(*field, "555-1234x");
}

}  // namespace
}  // namespace zelp
