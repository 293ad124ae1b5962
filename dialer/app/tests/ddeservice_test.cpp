// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The running dialer's DDE service and private message through zelpdde, as a script calls them:
// what each command dials, acknowledgements that wait for the Dial dialog, one conversation at a
// time, "[HANGUP" and "[CLOSE" reaching the dialog a dial opened, and message 5121. The Dial
// dialog runs modally inside the dialer's handler, so the test acts on it from timer steps.
#include <QAbstractButton>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "controls/dilpanel.h"
#include "dialer/app/callwatcher.h"
#include "dialer/app/dialform.h"
#include "dialer/app/incomingcallnotifier.h"
#include "dialer/modem/modemsettingsdialog.h"
#include "platform/comm/comm.h"
#include "platform/desktop/combobox.h"
#include "platform/desktop/messagebox.h"
#include "platform/desktop/windowstyles.h"
#include "resources/zelpdial/dialdialog.h"
#include "resources/zelpdial/menus.h"

#include "ddecall.h"
#include "privatesessionbus.h"
#include "runningdialer.h"

namespace zelp {
namespace {

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

// Another program's conversation with the dialer on topic "dial", straight on the bus through a
// connection of its own, so that its calls stay in flight while the test goes on. The
// conversation is ended and the connection closed when it goes.
class DialConversation {
 public:
  explicit DialConversation(const QString& connection)
      : name_(connection),
        bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, connection)) {}
  ~DialConversation() {
    QDBusPendingCall terminate = Call("Terminate", {});
    testing::WaitFor([&] { return terminate.isFinished(); });
    QDBusConnection::disconnectFromBus(name_);
  }
  DialConversation(const DialConversation&) = delete;
  DialConversation& operator=(const DialConversation&) = delete;

  QDBusPendingCall Call(const QString& method, const QVariantList& args) const {
    return testing::CallDdeServer(bus_, "ZELPDIAL", method, args, 30000);
  }
  QDBusPendingCall Initiate() const { return Call("Initiate", {"zelpdial", "dial"}); }
  QDBusPendingCall Execute(const QString& command) const { return Call("Execute", {command}); }
  // Initiates and waits until the dialer has taken the conversation (use it inside
  // ASSERT_NO_FATAL_FAILURE).
  void Open() const {
    QDBusPendingCall initiate = Initiate();
    ASSERT_TRUE(testing::WaitFor([&] { return initiate.isFinished(); }));
    ASSERT_TRUE(initiate.reply().arguments().value(0).toBool());
  }

 private:
  QString name_;
  QDBusConnection bus_;
};

class DdeServiceTest : public RunningDialerTest {
 protected:
  // Starts zelpdde with args; once a Dial dialog is up, notes its dial string field and closes
  // it as its "Close" button does. Returns what zelpdde printed and exited with.
  ToolRun RunAndCloseDialDialog(const QStringList& args, QString* field) {
    Zelpdde tool(args);
    ModalScript script({{[] { return OpenDialDialog() != nullptr; },
                         [field] {
                           *field = DialField(OpenDialDialog());
                           OpenDialDialog()->CloseDialog();
                         }}});
    ToolRun run = tool.Finish();
    EXPECT_TRUE(script.Done()) << "no Dial dialog opened for " << args.join(' ').toStdString();
    return run;
  }
};

TEST_F(DdeServiceTest, DialCommandsDialWhatTheTableSays) {
  struct Case {
    const char* command;
    const char* field;
  };
  const Case cases[] = {
      {"[DIAL(555-1234)]", "555-1234"},
      {"[dial( 555 1234 )]", "5551234"},
      {"[DIAL(1-800-flowers)]", "1-800-FLOWERS"},
      {"555-1234", "555-1234"},
      {"XY[DIAL(123)]", "L(123"},
  };
  for (const Case& c : cases) {
    QString field;
    ToolRun run = RunAndCloseDialDialog({"execute", "ZELPDIAL", "DIAL", c.command}, &field);
    EXPECT_EQ(field.toStdString(), c.field) << c.command;
    EXPECT_EQ(run.exitCode, 0) << c.command << ": " << run.err;
    EXPECT_EQ(run.out, "32768\n") << c.command;
  }
}

TEST_F(DdeServiceTest, DialWithForeignCommandsIsRefusedAndNeverReachesTheModem) {
  MessageBoxReplies replies([](const std::string&) {});
  replies.Push("", MB_OK | MB_ICONEXCLAMATION, IDOK);
  ToolRun run = Zelpdde({"execute", "ZELPDIAL", "DIAL", "[DIAL(555 1234\r\nATZ)]"}).Finish();
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.out, "0\n");
  ASSERT_TRUE(testing::WaitFor([&] { return replies.Pending() == 0; })) << "nothing was said";
  // The line end goes with the blanks as the command is read; the "Z" left has no key.
  EXPECT_NE(replies.AskedSoFar()[0].text.find("5551234ATZ\n\nThe letter Z has no key"),
            std::string::npos)
      << replies.AskedSoFar()[0].text;
  EXPECT_TRUE(modem_->CommandLines().empty()) << "a DDE client reached the modem";
}

// A command that is no number the dialer can dial is answered negatively while the box that
// says why is still up: a script never waits on the user for a dial that will not happen. The
// forms that do not wait for the acknowledgement exit 1 for it too, and say it was refused.
TEST_F(DdeServiceTest, TextThatIsNoNumberIsRefusedAtOnceWhileTheReasonIsShown) {
  struct Case {
    QStringList args;
    const char* out;
    const char* err;  // a part of what zelpdde says
  };
  const Case cases[] = {
      {{"execute", "ZELPDIAL", "DIAL", "[X]"}, "0\n", ""},
      {{"execute", "ZELPDIAL", "DIAL", "[DIAL(555;Z)]"}, "0\n", ""},
      {{"dial", "555;Z"}, "", "ZELPDIAL refused [DIAL(555;Z)]."},
      {{"execute", "--no-wait", "ZELPDIAL", "DIAL", "[DIAL(555;Z)]"},
       "",
       "ZELPDIAL refused [DIAL(555;Z)]."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    Zelpdde tool(c.args);
    QElapsedTimer shown;
    bool endedWhileShown = false;
    QString said;
    ModalScript script(
        {{[&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return false;
            if (!shown.isValid()) shown.start();
            return tool.Ended() || shown.elapsed() > 10000;
          },
          [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            endedWhileShown = tool.Ended();
            said = box->text();
            box->accept();
          }}});
    ToolRun run = tool.Finish();
    ASSERT_TRUE(testing::WaitFor([&] { return script.Done(); })) << "no box said why";
    EXPECT_TRUE(endedWhileShown) << "zelpdde waited for the user";
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    EXPECT_TRUE(said.contains("not part of a telephone number")) << said.toStdString();
    EXPECT_TRUE(testing::WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
  }
  EXPECT_TRUE(modem_->CommandLines().empty()) << modem_->CommandLines().front();
}

// Refused dials from other scripts while the box that refuses a number is up are answered by that
// box: one box for the one cause, however many ask, never a box inside a box.
TEST_F(DdeServiceTest, RefusedDialsWhileTheRefusalIsUpOpenNoSecondBox) {
  const QStringList dial{"dial", "555;Z"};
  const QStringList execute{"execute", "ZELPDIAL", "DIAL", "[DIAL(555;Z)]"};
  const std::vector<QStringList> asks{dial, dial, dial, dial, execute, execute, execute};
  Zelpdde first(dial);
  std::vector<std::unique_ptr<Zelpdde>> later;
  QElapsedTimer asked;
  int boxes = 0;
  // One script after another, as a user's scripts run them, each once the one before has ended.
  ModalScript script(
      {{[] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
        [&] { asked.start(); }},
       {[&] {
          if (asked.elapsed() > 10000) return true;
          if (!later.empty() && !later.back()->Ended()) return false;
          if (later.size() == asks.size()) return true;
          later.push_back(std::make_unique<Zelpdde>(asks[later.size()]));
          return false;
        },
        [&] {
          for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box == nullptr || !box->isVisible()) continue;
            ++boxes;
            box->accept();
          }
        }}});
  first.Finish();
  ASSERT_TRUE(testing::WaitFor([&] { return script.Done(); })) << "no box said why";
  EXPECT_LT(asked.elapsed(), 10000) << "a script waited on the box";
  ASSERT_EQ(later.size(), asks.size());
  for (std::size_t i = 0; i < asks.size(); ++i) {
    const ToolRun run = later[i]->Finish();
    EXPECT_EQ(run.exitCode, 1) << asks[i].join(' ').toStdString() << run.err;
  }
  EXPECT_EQ(boxes, 1);
  EXPECT_TRUE(testing::WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
  EXPECT_TRUE(modem_->CommandLines().empty()) << modem_->CommandLines().front();
}

TEST_F(DdeServiceTest, HangUpWithoutDialogIsAcknowledgedAndOpensNothing) {
  ToolRun run = Zelpdde({"execute", "ZELPDIAL", "DIAL", "[HANGUP]", "[CLOSE]"}).Finish();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "32768\n32768\n");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(DialCommands().empty());
}

TEST_F(DdeServiceTest, SecondClientGetsNoAnswerWhileADialHoldsTheConversation) {
  Zelpdde first({"execute", "ZELPDIAL", "DIAL", "[DIAL(555)]"});
  std::optional<Zelpdde> second;
  std::optional<ToolRun> refused;
  ModalScript script({
      {[] { return OpenDialDialog() != nullptr; },
       [&] {
         second.emplace(QStringList{"execute", "ZELPDIAL", "DIAL", "[HANGUP]"});
       }},
      {[] { return true; }, [&] { refused = second->Finish(); }},
      {[] { return true; }, [] { OpenDialDialog()->CloseDialog(); }},
  });
  ToolRun run = first.Finish();
  ASSERT_TRUE(script.Done());
  EXPECT_EQ(refused->exitCode, 3);
  EXPECT_NE(refused->err.find("did not accept a conversation"), std::string::npos) << refused->err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "32768\n");
}

// "zelpdde dial" returns while the Dial dialog it opened stays up, and the conversation it ended
// lets "zelpdde hangup" and "zelpdde close", each a client of its own, reach that dialog.
TEST_F(DdeServiceTest, DialWithoutWaitLeavesTheDialogToLaterClients) {
  std::optional<Zelpdde> dial;
  std::optional<ToolRun> dialed, hungUp, closed;
  bool dialingBeforeHangUp = false, dialingAfterHangUp = true;
  QString field;
  ModalScript script({
      {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
       [&] {
         dialed = dial->Finish();
         field = DialField(OpenDialDialog());
         dialingBeforeHangUp = OpenDialDialog()->Session().IsDialing();
         hungUp = Zelpdde({"hangup"}).Finish();
         dialingAfterHangUp = OpenDialDialog()->Session().IsDialing();
       }},
      {[] { return true; }, [&] { closed = Zelpdde({"close"}).Finish(); }},
  });
  dial.emplace(QStringList{"dial", "555-1234"});
  ASSERT_TRUE(testing::WaitFor([&] { return script.Done(); }, 30000))
      << "steps run: " << script.StepsRun();
  EXPECT_EQ(dialed->exitCode, 0) << dialed->err;
  EXPECT_EQ(dialed->out, "");
  EXPECT_EQ(field, "555-1234");
  EXPECT_TRUE(dialingBeforeHangUp);
  EXPECT_EQ(hungUp->exitCode, 0) << hungUp->err;
  EXPECT_FALSE(dialingAfterHangUp);
  EXPECT_EQ(closed->exitCode, 0) << closed->err;
  EXPECT_TRUE(testing::WaitFor([] { return QApplication::activeModalWidget() == nullptr; }));
  EXPECT_EQ(DialCommands().size(), 1u);
  // The conversation is free again: a waiting execute gets its acknowledgement.
  ToolRun after = Zelpdde({"execute", "ZELPDIAL", "DIAL", "[HANGUP]"}).Finish();
  EXPECT_EQ(after.exitCode, 0) << after.err;
  EXPECT_EQ(after.out, "32768\n");
}

// A modem that was never set up gets Modem Settings before the dial, as at the first start; the
// dial follows however they end.
TEST_F(DdeServiceTest, DialToADialerWithoutModemSettingsShowsThemFirst) {
  WriteProgramFile("ZELPDIAL.INI", "[Modem Settings]\r\nBaud=2400\r\n");
  bool dialogBeforeSettings = true;
  QString field;
  ModalScript script({
      {[] {
         return qobject_cast<AModemSettingsDialog*>(QApplication::activeModalWidget()) != nullptr;
       },
       [&] {
         dialogBeforeSettings = OpenDialDialog() != nullptr;
         qobject_cast<QDialog*>(QApplication::activeModalWidget())->reject();
       }},
      {[] { return OpenDialDialog() != nullptr; },
       [&] {
         field = DialField(OpenDialDialog());
         OpenDialDialog()->CloseDialog();
       }},
  });
  ToolRun run = Zelpdde({"execute", "ZELPDIAL", "DIAL", "[DIAL(555-1234)]"}).Finish();
  ASSERT_TRUE(script.Done()) << "steps run: " << script.StepsRun();
  EXPECT_FALSE(dialogBeforeSettings);
  EXPECT_EQ(field, "555-1234");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Hanging up needs no modem: no Modem Settings for it.
  EXPECT_EQ(Zelpdde({"hangup"}).Finish().exitCode, 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A dial while Modem Settings are open (they hold every port, and may be searching them) waits
// for them to close, then dials: a DDE dial, and message 5121 (the hot key's dial step).
class DialWhileModemSettings : public DdeServiceTest,
                               public ::testing::WithParamInterface<const char*> {};
INSTANTIATE_TEST_SUITE_P(Requests, DialWhileModemSettings, ::testing::Values("dial", "5121"));

TEST_P(DialWhileModemSettings, WaitsForThemToClose) {
  QGuiApplication::clipboard()->setText("555-1234");
  const QStringList request = GetParam() == std::string("dial")
                                  ? QStringList{"dial", "555-1234"}
                                  : QStringList{"post", "ZELPDIAL", "5121"};
  std::optional<Zelpdde> dial;
  bool dialogWhileSettings = true;
  QString field;
  ModalScript script({
      {[] {
         return qobject_cast<AModemSettingsDialog*>(QApplication::activeModalWidget()) != nullptr;
       },
       [&] { dial.emplace(request); }},
      {[&] { return dial->Ended(); }, [] {}},  // the dialer has taken the dial
      {[] { return true; },
       [&] {
         dialogWhileSettings = OpenDialDialog() != nullptr;
         if (dialogWhileSettings) OpenDialDialog()->CloseDialog();
         for (QWidget* window : QApplication::topLevelWidgets())
           if (qobject_cast<AModemSettingsDialog*>(window) && window->isVisible())
             static_cast<QDialog*>(window)->reject();
       }},
      {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
       [&] {
         field = DialField(OpenDialDialog());
         OpenDialDialog()->CloseDialog();
       }},
  });
  app_->MainWindow()->OnCommand(IDM_MODEMSETTINGS);
  ASSERT_TRUE(testing::WaitFor([&] { return script.Done(); }, 15000))
      << "steps run: " << script.StepsRun();
  EXPECT_FALSE(dialogWhileSettings);
  EXPECT_EQ(field, "555-1234");
  EXPECT_EQ(dial->Finish().exitCode, 0);
  EXPECT_EQ(DialCommands(), std::vector<std::string>{"ATDT5551234"});
}

TEST_F(DdeServiceTest, VerbsAndNoWaitKeepTheExitCodes) {
  EXPECT_EQ(Zelpdde({"execute", "--no-wait", "ZELPDIAL", "DIAL", "[HANGUP]"}).Finish().exitCode, 0);
  EXPECT_EQ(Zelpdde({"execute", "--no-wait", "NOBODY", "DIAL", "[HANGUP]"}).Finish().exitCode, 3);
  EXPECT_EQ(Zelpdde({"execute", "--no-wait", "ZELPDIAL", "OTHER", "[HANGUP]"}).Finish().exitCode,
            3);
  EXPECT_EQ(Zelpdde({"close"}).Finish().exitCode, 0);
  EXPECT_EQ(Zelpdde({"dial"}).Finish().exitCode, 2);
  EXPECT_EQ(Zelpdde({"hangup", "now"}).Finish().exitCode, 2);
  ToolRun help = Zelpdde({"dial", "--help"}).Finish();
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("zelpdde dial NUMBER"), std::string::npos);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(DialCommands().empty());
}

TEST_F(DdeServiceTest, HangUpAndCloseReachTheDialogAnEarlierDialOpened) {
  DialConversation client(QStringLiteral("dde.client"));
  auto status = [](const QDBusPendingCall& c) { return c.reply().arguments().value(0).toUInt(); };
  ASSERT_NO_FATAL_FAILURE(client.Open());

  QDBusPendingCall dial = client.Execute("[DIAL(555-1234)]");
  std::optional<QDBusPendingCall> redirect, hangUp, close;
  QString redirected;
  bool dialWaitedForClose = false, dialingBeforeHangUp = false, dialingAfterHangUp = true;
  ModalScript script({
      {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
       [&] { redirect = client.Execute("[DIAL(777)]"); }},
      // Once the modem has been set up for the redirected dial.
      {[&] { return redirect->isFinished() && !OpenDialDialog()->Session().IsStarting(); },
       [&] {
         redirected = DialField(OpenDialDialog());
         dialingBeforeHangUp = OpenDialDialog()->Session().IsDialing();
         hangUp = client.Execute("[HANGUP]");
       }},
      {[&] { return hangUp->isFinished(); },
       [&] {
         dialingAfterHangUp = OpenDialDialog()->Session().IsDialing();
         dialWaitedForClose = !dial.isFinished();
         close = client.Execute("[CLOSE]");
       }},
  });
  ASSERT_TRUE(testing::WaitFor(
      [&] { return script.Done() && close->isFinished() && dial.isFinished(); }, 15000))
      << "steps run: " << script.StepsRun();
  EXPECT_EQ(status(*redirect), 32768u);  // answered while the dialog stays open
  EXPECT_EQ(redirected, "777");
  EXPECT_TRUE(dialingBeforeHangUp);
  EXPECT_FALSE(dialingAfterHangUp);
  EXPECT_EQ(status(*hangUp), 32768u);
  EXPECT_TRUE(dialWaitedForClose);
  EXPECT_EQ(status(*close), 32768u);
  EXPECT_EQ(status(dial), 32768u);  // once the dialog had closed
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(DialCommands().size(), 2u) << "555-1234, then 777";
}

// A modem that says nothing keeps the Dial dialog in a wait on the port for two seconds before
// the dial: a [HANGUP] from the program that asked for the dial is served within that wait.
TEST_F(DdeServiceTest, HangUpFromAnotherProgramIsServedDuringAModemWait) {
  modem_->SetResponding(false);
  DialConversation client(QStringLiteral("dde.waiting"));
  ASSERT_NO_FATAL_FAILURE(client.Open());

  QDBusPendingCall dial = client.Execute("[DIAL(555-1234)]");
  std::optional<QDBusPendingCall> hangUp, close;
  QElapsedTimer served;
  qint64 servedMs = -1;
  std::string sentBeforeTheHangUp;
  ModalScript script({
      // The carriage return before the dial is out: the first wait for the modem has begun.
      {[this] { return OpenDialDialog() != nullptr && !modem_->Received().empty(); },
       [&] {
         served.start();
         sentBeforeTheHangUp = modem_->Received();
         hangUp = client.Execute("[HANGUP]");
       }},
      {[&] { return hangUp->isFinished(); },
       [&] {
         servedMs = served.elapsed();
         close = client.Execute("[CLOSE]");
       }},
  });
  ASSERT_TRUE(testing::WaitFor(
      [&] { return script.Done() && close->isFinished() && dial.isFinished(); }, 15000))
      << "steps run: " << script.StepsRun();
  EXPECT_GE(servedMs, 0);
  EXPECT_LT(servedMs, 1000);
  EXPECT_EQ(sentBeforeTheHangUp, "\r") << "the hang-up came only after the wait";
  EXPECT_EQ(hangUp->reply().arguments().value(0).toUInt(), 32768u);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Nothing runs the event loop from inside a wait on the port any more: with no comm wait pump at
// all, a [HANGUP] sent while the modem is being set up for the dial (a silent modem: two seconds
// before the dial command) is still answered at once, between the dial start's events, before the
// dial command has gone out.
TEST_F(DdeServiceTest, HangUpIsServedBetweenTheEventsOfADialStartWithNoPumpAtAll) {
  modem_->SetResponding(false);
  DialConversation client(QStringLiteral("dde.between"));
  ASSERT_NO_FATAL_FAILURE(client.Open());

  QDBusPendingCall dial = client.Execute("[DIAL(555-1234)]");
  std::optional<QDBusPendingCall> hangUp, close;
  QElapsedTimer served;
  qint64 servedMs = -1;
  std::string sentBeforeTheHangUp, sentWhenAnswered;
  bool startingWhenAnswered = false;
  ModalScript script({
      {[this] { return OpenDialDialog() != nullptr && !modem_->Received().empty(); },
       [&] {
         served.start();
         sentBeforeTheHangUp = modem_->Received();
         hangUp = client.Execute("[HANGUP]");
       }},
      {[&] { return hangUp->isFinished(); },
       [&] {
         servedMs = served.elapsed();
         sentWhenAnswered = modem_->Received();
         startingWhenAnswered = OpenDialDialog() && OpenDialDialog()->Session().IsStarting();
       }},
      {[] { return OpenDialDialog() && !OpenDialDialog()->Session().IsStarting(); },
       [&] { close = client.Execute("[CLOSE]"); }},
  });
  ASSERT_TRUE(testing::WaitFor(
      [&] { return script.Done() && close->isFinished() && dial.isFinished(); }, 15000))
      << "steps run: " << script.StepsRun();
  EXPECT_EQ(sentBeforeTheHangUp, "\r");
  EXPECT_GE(servedMs, 0);
  EXPECT_LT(servedMs, 1000);
  EXPECT_EQ(sentWhenAnswered, "\r") << "the hang-up was answered only after the dial start";
  EXPECT_TRUE(startingWhenAnswered);
  EXPECT_EQ(hangUp->reply().arguments().value(0).toUInt(), 32768u);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The call watch switches caller ID on between the program's events: a D-Bus command sent as it
// starts on a modem that answers nothing (a second of silence for "E0V1") is answered while the
// watch still waits for the modem; then the watch listens for rings, having asked nothing more.
TEST_F(DdeServiceTest, ACommandIsServedWhileTheCallWatchStartsOnASilentModem) {
  modem_->SetResponding(false);
  CallWatcher& watcher = app_->MainWindow()->CallNotifier()->Watcher();
  DialConversation client(QStringLiteral("dde.watch"));
  QElapsedTimer sinceEnabled;
  sinceEnabled.start();
  watcher.SetEnabled(true);
  const qint64 enableMs = sinceEnabled.elapsed();
  QDBusPendingCall initiate = client.Initiate();
  ASSERT_TRUE(testing::WaitFor([&] { return initiate.isFinished(); }));
  const qint64 servedMs = sinceEnabled.elapsed();
  const bool startingWhenServed = watcher.Starting();
  EXPECT_LT(enableMs, 300) << "switching the watch on waited for the modem";
  EXPECT_LT(servedMs, 900);
  EXPECT_TRUE(startingWhenServed) << "served only once the watch had started";
  EXPECT_TRUE(initiate.reply().arguments().value(0).toBool());
  ASSERT_TRUE(testing::WaitFor([&] { return watcher.Watching(); }));
  EXPECT_TRUE(watcher.Port()->Silent());
  EXPECT_EQ(modem_->Received(), "ATE0V1\r");
}

// Modem Settings' AutoConfig asks the modem between the program's events: a D-Bus command sent
// while it waits for a silent modem (two seconds for "AT" on COM1) is answered while the search
// goes on, the dialog repaints meanwhile, and Cancel then stops the search at once.
TEST_F(DdeServiceTest, ACommandIsServedWhileModemSettingsSearchesASilentModem) {
  modem_->SetResponding(false);
  MessageBoxReplies replies([](const std::string&) {});  // none is expected: none may block
  DialConversation client(QStringLiteral("dde.search"));
  std::optional<QDBusPendingCall> initiate;
  QElapsedTimer sinceSearch;
  qint64 searchCallMs = -1, servedMs = -1;
  bool busyWhenServed = false, busyAfterCancel = true;
  int paints = 0;
  QString statusWhenServed, statusAfterCancel;
  struct PaintCounter final : QObject {
    int* paints;
    explicit PaintCounter(int* count) : paints(count) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) ++*paints;
      return false;
    }
  } counter(&paints);
  auto settings = [] {
    return qobject_cast<AModemSettingsDialog*>(QApplication::activeModalWidget());
  };
  ModalScript script({
      {[&] { return settings() != nullptr && settings()->isVisible(); },
       [&] {
         settings()->installEventFilter(&counter);
         sinceSearch.start();
         settings()->AutoConfig();
         searchCallMs = sinceSearch.elapsed();
         initiate = client.Initiate();
         paints = 0;
         settings()->update();
       }},
      {[&] { return initiate->isFinished(); },
       [&] {
         servedMs = sinceSearch.elapsed();
         busyWhenServed = settings() && settings()->Busy();
         if (settings()) statusWhenServed = settings()->StatusText();
       }},
      {[&] { return paints > 0 || settings() == nullptr; },
       [&] {
         AModemSettingsDialog* dialog = settings();
         if (!dialog) return;
         QTest::mouseClick(qobject_cast<QAbstractButton*>(dialog->Control(IDCANCEL)),
                           Qt::LeftButton);
         busyAfterCancel = dialog->Busy();
         statusAfterCancel = dialog->StatusText();
         if (dialog->isVisible()) dialog->EndDialog(IDCANCEL);
       }},
  });
  app_->MainWindow()->OnCommand(IDM_MODEMSETTINGS);
  ASSERT_TRUE(testing::WaitFor([&] { return script.Done(); }, 15000))
      << "steps run: " << script.StepsRun();
  EXPECT_LT(searchCallMs, 300) << "AutoConfig waited for the modem";
  EXPECT_LT(servedMs, 1900);
  EXPECT_TRUE(busyWhenServed) << "served only once the search was over";
  EXPECT_EQ(statusWhenServed.toStdString(), "Looking for a modem on COM1...");
  EXPECT_TRUE(initiate->reply().arguments().value(0).toBool());
  EXPECT_FALSE(busyAfterCancel);
  EXPECT_EQ(statusAfterCancel.toStdString(), "Stopped: nothing was changed.");
  EXPECT_EQ(modem_->Received(), "AT\r") << "the search went on after Cancel";
  EXPECT_TRUE(replies.AskedSoFar().empty());
}

// "zelpdde close" while the Dial dialog waits on the modem before its dial (a lone carriage
// return gets no answer: two seconds), then a new dial at once. The port was let go when the
// close was acknowledged; the new number is dialled by a dialog of its own, the closed one dials
// nothing, and no message box shows.
TEST_F(DdeServiceTest, CloseDuringAWaitOnTheModemLetsThePortGoForTheNextDial) {
  std::vector<std::string> boxes;
  MessageBoxReplies replies([&](const std::string& box) { boxes.push_back(box); });
  std::optional<Zelpdde> closer, redial;
  std::optional<ToolRun> closed;
  bool portFreeOnceClosed = false;
  QString field;
  ModalScript script({
      {[this] {
         return OpenDialDialog() && OpenDialDialog()->Session().IsStarting() &&
                !modem_->Received().empty();
       },
       [&] { closer.emplace(QStringList{"close"}); }},
      {[&] { return closer->Ended(); },
       [&] {
         closed = closer->Finish();
         const int id = OpenComm("COM1", 256, 256);
         portFreeOnceClosed = id >= 0;
         if (id >= 0) CloseComm(id);
         redial.emplace(QStringList{"dial", "555-9999"});
       }},
      {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
       [&] {
         field = DialField(OpenDialDialog());
         OpenDialDialog()->CloseDialog();
       }},
  });
  EXPECT_EQ(Zelpdde({"dial", "555-1234"}).Finish().exitCode, 0);
  ASSERT_TRUE(testing::WaitFor(
      [&] { return script.Done() && QApplication::activeModalWidget() == nullptr; }, 30000))
      << "steps run: " << script.StepsRun() << "; boxes: " << boxes.size();
  EXPECT_EQ(closed->exitCode, 0) << closed->err;
  EXPECT_TRUE(portFreeOnceClosed);
  EXPECT_EQ(field, "555-9999");
  EXPECT_EQ(DialCommands(), std::vector<std::string>{"ATDT5559999"});
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A dial from another program while the Dial dialog the user opened from the main window dials:
// that dialog takes the number, as one a dial from outside opened does; no second dialog fails
// on the port the first one holds.
TEST_F(DdeServiceTest, DialWhileTheFormsDialDialogIsUpGoesIntoThatDialog) {
  std::vector<std::string> boxes;
  MessageBoxReplies replies([&](const std::string& box) { boxes.push_back(box); });
  ADialerFrame* frame = app_->MainWindow();
  frame->Form()->Number()->setText("555-1234");
  std::optional<Zelpdde> dial;
  ADialDialog* formsDialog = nullptr;
  bool sameDialog = false;
  ModalScript script({
      {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
       [&] {
         formsDialog = OpenDialDialog();
         dial.emplace(QStringList{"dial", "555-9999"});
       }},
      {[] {
         return OpenDialDialog() && DialField(OpenDialDialog()) == "555-9999" &&
                OpenDialDialog()->Session().IsDialing();
       },
       [&] {
         sameDialog = OpenDialDialog() == formsDialog;
         OpenDialDialog()->CloseDialog();
       }},
  });
  // Should the number go elsewhere, the form's dialog is closed all the same and the test fails.
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, [] {
    if (OpenDialDialog()) OpenDialDialog()->CloseDialog();
  });
  deadline.start(15000);
  frame->OnCommand(IDM_DIAL);  // returns once the form's Dial dialog has closed
  ASSERT_TRUE(script.Done()) << "steps run: " << script.StepsRun() << "; boxes: " << boxes.size();
  EXPECT_TRUE(sameDialog);
  EXPECT_EQ(dial->Finish().exitCode, 0);
  EXPECT_EQ(DialCommands(), (std::vector<std::string>{"ATDT5551234", "ATDT5559999"}));
  EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A number refused from outside while the form's Dial dialog dials (a script, the execute form,
// message 5121 with it on the clipboard): the box says why, and the call, its number and its
// dialog are left as they were.
TEST_F(DdeServiceTest, ARefusedDialIntoAnOpenDialDialogLeavesItsCallAlone) {
  struct Case {
    QStringList args;
    int exitCode;
  };
  const Case cases[] = {
      {{"dial", "555;Z"}, 1},
      {{"execute", "ZELPDIAL", "DIAL", "[DIAL(555;Z)]"}, 1},
      {{"post", "ZELPDIAL", "5121"}, 0},
  };
  ADialerFrame* frame = app_->MainWindow();
  std::vector<std::string> dialled;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    modem_->QueueDialOutcome(DialOutcome::NoCarrier, 60000);
    QGuiApplication::clipboard()->setText("555;Z");
    frame->Form()->Number()->setText("555-1234");
    std::optional<Zelpdde> refused;
    ADialDialog* formsDialog = nullptr;
    QString said, fieldAfter;
    bool dialingUnderTheBox = false, dialingAfter = false, modemDialingAfter = false;
    bool sameDialog = false;
    ModalScript script({
        {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
         [&] {
           formsDialog = OpenDialDialog();
           refused.emplace(c.args);
         }},
        {[] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
         [&] {
           auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
           said = box->text();
           dialingUnderTheBox = formsDialog->Session().IsDialing();
           box->accept();
         }},
        {[&] { return refused->Ended() && OpenDialDialog() != nullptr; },
         [&] {
           sameDialog = OpenDialDialog() == formsDialog;
           dialingAfter = OpenDialDialog()->Session().IsDialing();
           modemDialingAfter = modem_->Dialing();
           fieldAfter = DialField(OpenDialDialog());
           OpenDialDialog()->CloseDialog();
         }},
    });
    QTimer deadline;  // should a step never come, the form's dialog is closed all the same
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->reject();
      if (OpenDialDialog()) OpenDialDialog()->CloseDialog();
    });
    deadline.start(15000);
    frame->OnCommand(IDM_DIAL);  // returns once the form's Dial dialog has closed
    ASSERT_TRUE(script.Done()) << "steps run: " << script.StepsRun();
    EXPECT_TRUE(said.contains("not part of a telephone number")) << said.toStdString();
    EXPECT_TRUE(dialingUnderTheBox) << "hung up before the reason was said";
    EXPECT_TRUE(sameDialog);
    EXPECT_TRUE(dialingAfter);
    EXPECT_TRUE(modemDialingAfter);
    EXPECT_EQ(fieldAfter, "555-1234");
    EXPECT_EQ(refused->Finish().exitCode, c.exitCode);
    dialled.push_back("ATDT5551234");
    EXPECT_EQ(DialCommands(), dialled) << "the form's number, once for each case, and nothing else";
  }
}

// A dial from outside (a link handed over, zelpdde) that cannot have the port: one message, and
// the number stays in the main window's number field to be dialled again.
TEST_F(DdeServiceTest, APortErrorKeepsTheNumberOfADialFromOutsideInTheNumberField) {
  const int held = OpenComm("COM1", 256, 256);  // something else in the program has the port
  ASSERT_GE(held, 0);
  MessageBoxReplies replies;
  replies.Push("Could not open the communications port, please check your modem settings.\n\n"
               "COM1: already open in this program",
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  EXPECT_EQ(Zelpdde({"dial", "555-1234"}).Finish().exitCode, 0);
  ADialerFrame* frame = app_->MainWindow();
  EXPECT_TRUE(testing::WaitFor([&] { return replies.Pending() == 0; }));
  EXPECT_TRUE(testing::WaitFor([&] { return frame->Form()->Number()->text() == "555-1234"; }))
      << frame->Form()->Number()->text().toStdString();
  EXPECT_EQ(frame->Form()->Names()->currentIndex(), -1);
  CloseComm(held);
  EXPECT_TRUE(DialCommands().empty());
  // Minimized and restored, the form shows it again.
  EXPECT_NE(ReadProgramFile("ZELPDIAL.INI").find("LastNumber=555-1234"), std::string::npos);
}

// The same with the main window minimized (no form to show the number) and a settings file that
// cannot be written: the number cannot be kept for the restore, and the user is told so.
TEST_F(DdeServiceTest, APortErrorWhileMinimizedSaysWhenTheNumberCannotBeKept) {
  ADialerFrame* frame = app_->MainWindow();
  frame->showMinimized();
  ASSERT_TRUE(testing::WaitFor([&] { return frame->Form() == nullptr; }));
  const int held = OpenComm("COM1", 256, 256);
  ASSERT_GE(held, 0);
  const std::filesystem::path ini = programDir_ / "ZELPDIAL.INI";
  std::filesystem::permissions(ini, std::filesystem::perms(0444));
  MessageBoxReplies replies;
  replies.Push("Could not open the communications port, please check your modem settings.\n\n"
               "COM1: already open in this program",
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  replies.Push("The settings could not be saved to C:\\ZELP\\ZELPDIAL.INI.",
               MB_OK | MB_ICONEXCLAMATION, IDOK);
  EXPECT_EQ(Zelpdde({"dial", "555-1234"}).Finish().exitCode, 0);
  EXPECT_TRUE(testing::WaitFor([&] { return replies.Pending() == 0; }))
      << replies.Pending() << " boxes not shown";
  std::filesystem::permissions(ini, std::filesystem::perms(0644));
  CloseComm(held);
  EXPECT_TRUE(DialCommands().empty());
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.INI").find("LastNumber=555-1234"), std::string::npos);
}

// The status line says "Dialing, pickup your phone, click Hangup." only while button 1 reads
// "Hangup", also during the two seconds the modem is being set up for the dial; the button then
// hangs the dial up.
TEST_F(DdeServiceTest, DialButtonReadsHangupWheneverTheStatusSaysDialing) {
  const QString dialing = QStringLiteral("Dialing, pickup your phone, click Hangup.");
  int looks = 0, lookedWhileStarting = 0;
  std::vector<std::string> disagreements;
  bool hungUp = false, dialingAfter = true;
  QString buttonAfter;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    ADialDialog* dialog = OpenDialDialog();
    if (!dialog) return;
    auto* button = qobject_cast<QPushButton*>(dialog->Control(IDOK));
    auto* status = static_cast<MDilPanel*>(dialog->Control(IDC_DIALSTATUS));
    const QString text = QString::fromStdString(std::string(status->GetText().View()));
    ++looks;
    if ((text == dialing) != (button->text() == "Hangup"))
      disagreements.push_back(text.toStdString() + " / " + button->text().toStdString());
    if (hungUp && !dialog->Session().IsStarting()) {
      dialingAfter = dialog->Session().IsDialing();
      buttonAfter = button->text();
      dialog->CloseDialog();
    } else if (dialog->Session().IsStarting() && ++lookedWhileStarting == 3) {
      button->click();
      hungUp = true;
    }
  });
  look.start(5);
  EXPECT_EQ(Zelpdde({"dial", "555-1234"}).Finish().exitCode, 0);
  ASSERT_TRUE(testing::WaitFor([&] { return !buttonAfter.isEmpty() && !OpenDialDialog(); }, 15000));
  look.stop();
  EXPECT_FALSE(dialingAfter);
  EXPECT_EQ(buttonAfter, "Dial");
  EXPECT_GE(lookedWhileStarting, 3);
  EXPECT_TRUE(disagreements.empty())
      << disagreements.size() << " of " << looks << " looks, as " << disagreements.front();
}

TEST_F(DdeServiceTest, Message5121DialsTheClipboardTextWithoutItsLineEnd) {
  QGuiApplication::clipboard()->setText("555-1234\r\n");
  QString field;
  ToolRun run = RunAndCloseDialDialog({"post", "ZELPDIAL", "5121"}, &field);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(field, "555-1234");
}

// The installer's kill messages while a Dial dialog that message 5121 opened dials, with no
// window of ours behind it: the dialog hangs up and ends, then the main window closes.
TEST_F(DdeServiceTest, KillMessageHangsUpADialDialogOpenedFromOutsideThenCloses) {
  for (const char* message : {"KV_KILL_APPS", "ZELP_KILL_TASKMAN_APPS"}) {
    SCOPED_TRACE(message);
    modem_->QueueDialOutcome(DialOutcome::NoCarrier, 60000);
    QGuiApplication::clipboard()->setText("555-1234");
    Zelpdde dial({"post", "ZELPDIAL", "5121"});
    std::optional<Zelpdde> kill;
    bool dialogOutlivedTheWindow = false;
    ModalScript script({
        {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
         [&] {
           kill.emplace(QStringList{"post", "ZELPDIAL", message});
         }},
        {[&] { return OpenDialDialog() == nullptr || !app_->MainWindow()->isVisible(); },
         [&] {
           dialogOutlivedTheWindow = OpenDialDialog() != nullptr;
           if (dialogOutlivedTheWindow) OpenDialDialog()->CloseDialog();
         }},
    });
    ASSERT_TRUE(
        testing::WaitFor([&] { return script.Done() && !app_->MainWindow()->isVisible(); }, 15000))
        << "steps run: " << script.StepsRun();
    EXPECT_FALSE(dialogOutlivedTheWindow);
    EXPECT_FALSE(modem_->Dialing()) << "hung up";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(kill->Finish().exitCode, 0);
    dial.Finish();
    app_->ShutDown();
    app_ = std::make_unique<ADialerApp>();
    ASSERT_TRUE(app_->StartUp());
  }
}

// Minimizing with free resources on while the Dial dialog of the form dials: the call goes on;
// the form goes once the dialog has ended.
TEST_F(DdeServiceTest, MinimizeKeepsTheCallOfTheFormsDialDialog) {
  modem_->QueueDialOutcome(DialOutcome::NoCarrier, 60000);
  ADialerFrame* frame = app_->MainWindow();
  frame->Form()->Number()->setText("555-1234");
  bool dialingAfterMinimize = false;
  ModalScript script({
      {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
       [&] { frame->showMinimized(); }},
      {[] { return true; },
       [&] {
         dialingAfterMinimize = OpenDialDialog() && OpenDialDialog()->Session().IsDialing();
         EXPECT_NE(frame->Form(), nullptr);
         if (OpenDialDialog()) OpenDialDialog()->CloseDialog();
       }},
  });
  frame->OnCommand(IDM_DIAL);
  ASSERT_TRUE(script.Done()) << "steps run: " << script.StepsRun();
  EXPECT_TRUE(dialingAfterMinimize);
  EXPECT_TRUE(testing::WaitFor([&] { return frame->Form() == nullptr; })) << "freed once it ended";
}

// Message 5121 with 40,000 characters on the clipboard: nothing ends the program, no Dial
// dialog holds the port for it, and no part of that text is dialled.
TEST_F(DdeServiceTest, Message5121WithAHugeClipboardDialsNothingAndEndsNothing) {
  QGuiApplication::clipboard()->setText(QString(40000, QLatin1Char('5')));
  MessageBoxReplies replies([](const std::string&) {});
  replies.Push("", MB_OK | MB_ICONEXCLAMATION, IDOK);
  ToolRun run = Zelpdde({"post", "ZELPDIAL", "5121"}).Finish();
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(testing::WaitFor([&] { return replies.Pending() == 0; })) << "nothing was said";
  EXPECT_NE(replies.AskedSoFar()[0].text.find("too long for the modem"), std::string::npos);
  EXPECT_TRUE(modem_->CommandLines().empty());
  EXPECT_TRUE(app_->MainWindow()->isVisible());
}

}  // namespace
}  // namespace zelp
