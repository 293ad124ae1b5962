// The running dialer's DDE service and private message through zelpdde, as a script calls them:
// what each command dials, acknowledgements that wait for the Dial dialog, one conversation at a
// time, "[HANGUP" and "[CLOSE" reaching the dialog a dial opened, and message 5121. The Dial
// dialog runs modally inside the dialer's handler, so the test acts on it from timer steps.
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QGuiApplication>

#include <optional>

#include "privatesessionbus.h"
#include "runningdialer.h"

namespace zelp {
namespace {

[[maybe_unused]] ::testing::Environment* const kBus =
    ::testing::AddGlobalTestEnvironment(new PrivateSessionBus);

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

TEST_F(DdeServiceTest, DialReachesTheModemAsOneDialCommandWithoutForeignCommands) {
  QString field;
  ToolRun run = RunAndCloseDialDialog({"execute", "ZELPDIAL", "DIAL", "[DIAL(555 1234\r\nATZ)]"}, &field);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(field, "5551234ATZ");
  for (const std::string& line : modem_->CommandLines()) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    EXPECT_NE(line, "ATZ") << "a DDE client sent the modem a command of its own";
  }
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
       [&] { second.emplace(QStringList{"execute", "ZELPDIAL", "DIAL", "[HANGUP]"}); }},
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

TEST_F(DdeServiceTest, HangUpAndCloseReachTheDialogAnEarlierDialOpened) {
  QDBusConnection client =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dde.client"));
  auto call = [&](const QString& method, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        "org.zelp.dde.ZELPDIAL", "/org/zelp/dde", "org.zelp.dde.Server", method);
    message.setArguments(args);
    return client.asyncCall(message, 30000);
  };
  auto status = [](const QDBusPendingCall& c) { return c.reply().arguments().value(0).toUInt(); };
  QDBusPendingCall initiate = call("Initiate", {"zelpdial", "dial"});
  ASSERT_TRUE(WaitUntil([&] { return initiate.isFinished(); }));
  ASSERT_TRUE(initiate.reply().arguments().value(0).toBool());

  QDBusPendingCall dial = call("Execute", {"[DIAL(555-1234)]"});
  std::optional<QDBusPendingCall> redirect, hangUp, close;
  QString redirected;
  bool dialWaitedForClose = false, dialingBeforeHangUp = false, dialingAfterHangUp = true;
  ModalScript script({
      {[] { return OpenDialDialog() && OpenDialDialog()->Session().IsDialing(); },
       [&] { redirect = call("Execute", {"[DIAL(777)]"}); }},
      {[&] { return redirect->isFinished(); },
       [&] {
         redirected = DialField(OpenDialDialog());
         dialingBeforeHangUp = OpenDialDialog()->Session().IsDialing();
         hangUp = call("Execute", {"[HANGUP]"});
       }},
      {[&] { return hangUp->isFinished(); },
       [&] {
         dialingAfterHangUp = OpenDialDialog()->Session().IsDialing();
         dialWaitedForClose = !dial.isFinished();
         close = call("Execute", {"[CLOSE]"});
       }},
  });
  ASSERT_TRUE(WaitUntil([&] { return script.Done() && close->isFinished() && dial.isFinished(); }, 15000))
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

  QDBusPendingCall terminate = call("Terminate", {});
  WaitUntil([&] { return terminate.isFinished(); });
  QDBusConnection::disconnectFromBus(QStringLiteral("dde.client"));
}

// A modem that says nothing keeps the Dial dialog in a wait on the port for two seconds before
// the dial: a [HANGUP] from the program that asked for the dial is served within that wait.
TEST_F(DdeServiceTest, HangUpFromAnotherProgramIsServedDuringAModemWait) {
  modem_->SetResponding(false);
  QDBusConnection client =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("dde.waiting"));
  auto call = [&](const QString& method, const QVariantList& args) {
    QDBusMessage message = QDBusMessage::createMethodCall(
        "org.zelp.dde.ZELPDIAL", "/org/zelp/dde", "org.zelp.dde.Server", method);
    message.setArguments(args);
    return client.asyncCall(message, 30000);
  };
  QDBusPendingCall initiate = call("Initiate", {"zelpdial", "dial"});
  ASSERT_TRUE(WaitUntil([&] { return initiate.isFinished(); }));
  ASSERT_TRUE(initiate.reply().arguments().value(0).toBool());

  QDBusPendingCall dial = call("Execute", {"[DIAL(555-1234)]"});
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
         hangUp = call("Execute", {"[HANGUP]"});
       }},
      {[&] { return hangUp->isFinished(); },
       [&] {
         servedMs = served.elapsed();
         close = call("Execute", {"[CLOSE]"});
       }},
  });
  ASSERT_TRUE(WaitUntil([&] { return script.Done() && close->isFinished() && dial.isFinished(); }, 15000))
      << "steps run: " << script.StepsRun();
  EXPECT_GE(servedMs, 0);
  EXPECT_LT(servedMs, 1000);
  EXPECT_EQ(sentBeforeTheHangUp, "\r") << "the hang-up came only after the wait";
  EXPECT_EQ(hangUp->reply().arguments().value(0).toUInt(), 32768u);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

  QDBusPendingCall terminate = call("Terminate", {});
  WaitUntil([&] { return terminate.isFinished(); });
  QDBusConnection::disconnectFromBus(QStringLiteral("dde.waiting"));
}

TEST_F(DdeServiceTest, Message5121DialsTheClipboardTextWithoutItsLineEnd) {
  QGuiApplication::clipboard()->setText("555-1234\r\n");
  QString field;
  ToolRun run = RunAndCloseDialDialog({"post", "ZELPDIAL", "5121"}, &field);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(field, "555-1234");
}

}  // namespace
}  // namespace zelp
