// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The DDE server and client on a private session bus: one conversation at a time, the client
// known by its unique name, acknowledgements that go out when the window gives them, a client
// that vanishes, a flood of requests, and zelpdde as a script would call it.
#include "platform/bus/ddeserver.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QProcess>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/bus/ddeclient.h"
#include "platform/testing/waitfor.h"

#include "ddecall.h"

namespace zelp {
namespace {

// A second connection of this process: another program as far as the server can tell.
QDBusConnection OtherProgram() {
  // The static connection keeps one unique name for the whole run. Tests that open a conversation
  // on it end it with Terminate.
  static QDBusConnection bus =
      QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("ddetest.other"));
  return bus;
}

QDBusPendingCall CallAsync(QDBusConnection bus, const QString& method, const QVariantList& args) {
  return testing::CallDdeServer(bus, "TESTAPP", method, args, 10000);
}

// Serves this thread's queue (server and clients alike) until the call is answered.
QDBusMessage Wait(QDBusPendingCall call) {
  testing::WaitFor([&] { return call.isFinished(); });
  return call.reply();
}

struct ZelpddeRun {
  // Stays -1 when the program could not be started, and is set to -1 when it crashed.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs zelpdde while this process keeps serving its bus.
ZelpddeRun RunZelpdde(const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(ZELPDDE_PATH), arguments);
  ZelpddeRun run;
  if (!process.waitForStarted(5000)) return run;
  testing::WaitFor(
      [&] {
        process.waitForFinished(5);
        return process.state() == QProcess::NotRunning;
      },
      15000);
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = process.readAllStandardOutput().toStdString();
  run.err = process.readAllStandardError().toStdString();
  return run;
}

// Reads the VmRSS line of /proc/self/status, the resident memory in kB. Gives 0 when the file or
// the line is not there.
long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    // Drops the rest of the line, so that the next word read is a key again.
    status.ignore(4096, '\n');
  }
  return value;
}

class DdeServerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server_.Start(&error_)) << error_; }
  void TearDown() override {
    server_.Stop();
    testing::ServeFor(20);
  }

  // What the window does with each command: here, answer at once with the status it names
  // ("hold" keeps the acknowledgement for later).
  void OnExecute(const std::string& command, DdeAcknowledgement ack) {
    commands_.push_back(command);
    // A drop command matches neither branch: the handler returns without answering, and the reply
    // has to come from the acknowledgement being destroyed.
    if (command == "hold") {
      held_.push_back(ack);
    } else if (command != "drop") {
      ack.Acknowledge(command == "refuse" ? 0 : 32768);
    }
  }

  std::string error_;
  std::vector<std::string> commands_;
  std::vector<DdeAcknowledgement> held_;
  // Declared last and so destroyed first, while the vectors its handler writes to still exist.
  DdeServer server_{"TESTAPP", "TOPIC", [this](const std::string& command, DdeAcknowledgement ack) {
                      OnExecute(command, ack);
                    }};
};

TEST_F(DdeServerTest, InitiateMatchesApplicationAndTopicWithoutRegardToCase) {
  QDBusConnection other = OtherProgram();
  EXPECT_FALSE(
      Wait(CallAsync(other, "Initiate", {"TESTAPP", "OTHER"})).arguments().value(0).toBool());
  EXPECT_FALSE(Wait(CallAsync(other, "Initiate", {"", "TOPIC"})).arguments().value(0).toBool());
  // The two refused attempts, one with a wrong topic and one with an empty application, must not
  // leave a half-open conversation behind.
  EXPECT_FALSE(server_.InConversation());
  EXPECT_TRUE(
      Wait(CallAsync(other, "Initiate", {"testapp", "topic"})).arguments().value(0).toBool());
  EXPECT_EQ(server_.Client(), other.baseService().toStdString());
  Wait(CallAsync(other, "Terminate", {}));
  EXPECT_FALSE(server_.InConversation());
}

TEST_F(DdeServerTest, SecondClientGetsNoAnswerAndCannotExecuteOrTerminate) {
  QDBusConnection other = OtherProgram();
  ASSERT_TRUE(
      Wait(CallAsync(other, "Initiate", {"TESTAPP", "TOPIC"})).arguments().value(0).toBool());

  // zelpdde runs as a process with a bus connection of its own, so it is a second client while
  // other holds the conversation.
  ZelpddeRun run = RunZelpdde({"execute", "TESTAPP", "TOPIC", "x"});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_NE(run.err.find("did not accept a conversation"), std::string::npos) << run.err;

  // This process's main connection is a stranger to the conversation too.
  QDBusMessage reply = Wait(CallAsync(QDBusConnection::sessionBus(), "Execute", {"x"}));
  EXPECT_EQ(reply.errorName(), "org.zelp.dde.Error.NoConversation");
  reply = Wait(CallAsync(QDBusConnection::sessionBus(), "Terminate", {}));
  EXPECT_EQ(reply.errorName(), "org.zelp.dde.Error.NoConversation");
  EXPECT_TRUE(commands_.empty());
  // The refused Terminate must not have ended the conversation of the rightful client.
  EXPECT_EQ(server_.Client(), other.baseService().toStdString());
  Wait(CallAsync(other, "Terminate", {}));
}

TEST_F(DdeServerTest, ExecuteIsAnsweredWhenTheWindowAcknowledges) {
  QDBusConnection other = OtherProgram();
  ASSERT_TRUE(
      Wait(CallAsync(other, "Initiate", {"TESTAPP", "TOPIC"})).arguments().value(0).toBool());
  QDBusPendingCall held = CallAsync(other, "Execute", {"hold"});
  testing::ServeFor(100);
  EXPECT_FALSE(held.isFinished());
  ASSERT_EQ(held_.size(), 1u);
  // A later command is served while the first waits (as [HANGUP during an open Dial dialog).
  EXPECT_EQ(Wait(CallAsync(other, "Execute", {"later"})).arguments().value(0).toUInt(), 32768u);
  held_.front().Acknowledge(32768);
  QDBusMessage reply = Wait(held);
  EXPECT_EQ(reply.signature(), "q");
  EXPECT_EQ(reply.arguments().value(0).toUInt(), 32768u);
  EXPECT_EQ(commands_, (std::vector<std::string>{"hold", "later"}));
  held_.clear();
  Wait(CallAsync(other, "Terminate", {}));
}

// A client that hands its commands over and ends the conversation at once (zelpdde --no-wait)
// hears a command refused at once before the end: the end is served after the commands sent
// before it, as a posted message would be, and a command still waiting does not hold it back.
TEST_F(DdeServerTest, TheEndIsAnsweredAfterTheCommandsSentBeforeIt) {
  QDBusConnection other = OtherProgram();
  ASSERT_TRUE(
      Wait(CallAsync(other, "Initiate", {"TESTAPP", "TOPIC"})).arguments().value(0).toBool());
  std::vector<std::string> answered;
  QObject watchers;  // goes before answered does, with every watcher
  auto note = [&](const QDBusPendingCall& call, const char* name) {
    auto* watcher = new QDBusPendingCallWatcher(call, &watchers);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &watchers,
                     [&answered, name] { answered.push_back(name); });
  };
  QDBusPendingCall held = CallAsync(other, "Execute", {"hold"});
  QDBusPendingCall refused = CallAsync(other, "Execute", {"refuse"});
  QDBusPendingCall end = CallAsync(other, "Terminate", {});
  note(held, "hold");
  note(refused, "refuse");
  note(end, "end");
  ASSERT_TRUE(testing::WaitFor([&] { return answered.size() == 2; }));
  EXPECT_EQ(answered, (std::vector<std::string>{"refuse", "end"}));
  EXPECT_EQ(refused.reply().arguments().value(0).toUInt(), 0u);
  EXPECT_FALSE(server_.InConversation());
  ASSERT_EQ(held_.size(), 1u);
  held_.front().Acknowledge(32768);
  held_.clear();
  EXPECT_EQ(Wait(held).arguments().value(0).toUInt(), 32768u);
}

TEST_F(DdeServerTest, DroppedAcknowledgementGoesOutNegative) {
  QDBusConnection other = OtherProgram();
  ASSERT_TRUE(
      Wait(CallAsync(other, "Initiate", {"TESTAPP", "TOPIC"})).arguments().value(0).toBool());
  QDBusMessage reply = Wait(CallAsync(other, "Execute", {"drop"}));
  // The type has to be checked too: an error reply carries a text as its first argument, which
  // toUInt would also read as 0.
  EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage);
  EXPECT_EQ(reply.arguments().value(0).toUInt(), 0u);
  Wait(CallAsync(other, "Terminate", {}));
}

TEST_F(DdeServerTest, ClientWhoseConnectionDropsEndsTheConversation) {
  {
    QDBusConnection gone =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("ddetest.gone"));
    ASSERT_TRUE(
        Wait(CallAsync(gone, "Initiate", {"TESTAPP", "TOPIC"})).arguments().value(0).toBool());
    EXPECT_TRUE(server_.InConversation());
  }
  QDBusConnection::disconnectFromBus(QStringLiteral("ddetest.gone"));
  EXPECT_TRUE(testing::WaitFor([&] { return !server_.InConversation(); }, 5000));
  ZelpddeRun run = RunZelpdde({"execute", "TESTAPP", "TOPIC", "after"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(DdeServerTest, PendingExecutesAreBoundedAndTheRestRefusedAsBusy) {
  QDBusConnection other = OtherProgram();
  ASSERT_TRUE(
      Wait(CallAsync(other, "Initiate", {"TESTAPP", "TOPIC"})).arguments().value(0).toBool());
  std::vector<QDBusPendingCall> calls;
  for (std::size_t i = 0; i < kDdeMaxPendingExecutes + 10; ++i)
    calls.push_back(CallAsync(other, "Execute", {"hold"}));
  testing::ServeFor(300);
  EXPECT_EQ(held_.size(), kDdeMaxPendingExecutes);
  int busy = 0;
  for (QDBusPendingCall& call : calls)
    if (call.isFinished() && call.reply().errorName() == kDdeErrorBusy) ++busy;
  EXPECT_EQ(busy, 10);
  for (DdeAcknowledgement& ack : held_) ack.Acknowledge(32768);
  for (QDBusPendingCall& call : calls) Wait(call);
  held_.clear();
  Wait(CallAsync(other, "Terminate", {}));
}

TEST_F(DdeServerTest, ThousandExecutesAreAnsweredOneByOneWithoutGrowingMemory) {
  QDBusConnection other = OtherProgram();
  ASSERT_TRUE(
      Wait(CallAsync(other, "Initiate", {"TESTAPP", "TOPIC"})).arguments().value(0).toBool());
  // The first calls fill caches and allocator pools. Running them before the first reading keeps
  // that one-time growth out of the comparison.
  for (int i = 0; i < 100; ++i) Wait(CallAsync(other, "Execute", {"warm"}));
  commands_.clear();
  commands_.shrink_to_fit();
  const long before = ResidentKilobytes();
  int positive = 0;
  for (int i = 0; i < 1000; ++i) {
    if (Wait(CallAsync(other, "Execute", {"[HANGUP]"})).arguments().value(0).toUInt() == 32768u)
      ++positive;
    if (commands_.size() > 1) commands_.erase(commands_.begin());  // the test's own log stays small
  }
  EXPECT_EQ(positive, 1000);
  // 2048 kB over 1000 calls is about 2 kB each, so a steady leak larger than that per command
  // fails the test while small fluctuations pass.
  EXPECT_LT(ResidentKilobytes() - before, 2048);
  Wait(CallAsync(other, "Terminate", {}));
}

TEST_F(DdeServerTest, ZelpddeExecutesEachCommandPrintsStatusesAndExitsByThem) {
  ZelpddeRun run = RunZelpdde({"execute", "TESTAPP", "TOPIC", "one", "two"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "32768\n32768\n");
  EXPECT_EQ(commands_, (std::vector<std::string>{"one", "two"}));
  EXPECT_FALSE(server_.InConversation());  // terminated

  run = RunZelpdde({"execute", "TESTAPP", "TOPIC", "refuse"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "0\n");

  // Without waiting for the acknowledgements: a command refused at once still exits 1, one that
  // waits is taken.
  run = RunZelpdde({"execute", "--no-wait", "TESTAPP", "TOPIC", "one", "refuse"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("TESTAPP refused refuse."), std::string::npos) << run.err;
  run = RunZelpdde({"execute", "--no-wait", "TESTAPP", "TOPIC", "hold"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(held_.size(), 1u);
  held_.front().Acknowledge(32768);
  held_.clear();
}

TEST(DdeClientErrors, NoServerAnsweringIsReportedWithItsOwnExitCode) {
  ZelpddeRun run = RunZelpdde({"execute", "NOSUCHAPP", "TOPIC", "[DIAL(1)]"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.err.find("No program answers as NOSUCHAPP"), std::string::npos) << run.err;

  run = RunZelpdde({"post", "NOSUCHAPP", "5121"});
  EXPECT_EQ(run.exitCode, 3);
  // 50000 lies above 0xBFFF (49151), in the range whose numbers mean something only inside one
  // process. It is rejected as an argument with 2, whereas 5121 gets as far as looking for the
  // program and ends with 3.
  run = RunZelpdde({"post", "NOSUCHAPP", "50000"});
  EXPECT_EQ(run.exitCode, 2);
  run = RunZelpdde({"execute", "TESTAPP"});
  EXPECT_EQ(run.exitCode, 2);
  run = RunZelpdde({"--help"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.out.find("Exit status"), std::string::npos);

  DdeClient client;
  EXPECT_FALSE(client.Initiate("NOSUCHAPP", "TOPIC"));
  EXPECT_EQ(client.LastError(), DdeClientError::kNoServer);
  // Without a conversation Execute must fail as well, and LastError must then tell the new reason
  // instead of the earlier kNoServer.
  EXPECT_FALSE(client.Execute("x"));
  EXPECT_EQ(client.LastError(), DdeClientError::kNoConversation);
}

TEST(DdeServerStart, SecondServerIsRefusedUntilTheFirstStops) {
  DdeServer first("DUPAPP", "T", [](const std::string&, DdeAcknowledgement) {});
  DdeServer second("DUPAPP", "T", [](const std::string&, DdeAcknowledgement) {});
  std::string error;
  ASSERT_TRUE(first.Start(&error)) << error;
  EXPECT_FALSE(second.Start(&error));
  EXPECT_FALSE(error.empty());
  // No events are processed between this stop and the next start, so Stop must have given up the
  // name by the time it returns.
  first.Stop();
  EXPECT_TRUE(second.Start(&error)) << error;
  second.Stop();
}

}  // namespace
}  // namespace zelp
