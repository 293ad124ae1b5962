// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/windowmessages.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <tuple>
#include <vector>

#include "peerprocess.h"
#include "platform/bus/busnames.h"
#include "platform/bus/programbus.h"
#include "platform/bus/registeredmessages.h"

namespace zelp {
namespace {

using Received = std::tuple<unsigned, uint32_t, int32_t>;

// Sends window messages over a real bus, to this process and to peer processes, and checks what
// arrives, when, and what the senders are told. The handler set by ServeHere appends to received_,
// mostly only once the event loop runs, so tests wait through WaitForReceived or qWaitFor before
// they look. Peers print each message they handle as a line. TearDown takes away the main window
// but no listeners, so a test that calls Listen must also call Unlisten, before the variables its
// handler refers to go out of scope.
class WindowMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ProgramBusConnected()) << ProgramBusError(); }
  void TearDown() override { WindowMessageService::Stop(); }

  // The handler captures the fixture, so it must not outlive it; TearDown's Stop sees to that.
  void ServeHere() {
    ASSERT_TRUE(WindowMessageService::Serve([this](unsigned message, uint32_t w, int32_t l) {
      received_.emplace_back(message, w, l);
    }));
  }

  // Runs the event loop while waiting, which lets queued handlers run. It returns at the first
  // moment there are enough messages, so a test that allows no more must check the size itself.
  bool WaitForReceived(std::size_t count) {
    return QTest::qWaitFor([&] { return received_.size() >= count; }, 5000);
  }

  // Builds the call by hand, so that tests can send text the normal senders would never produce.
  // The uint and int arguments must keep these types, since the receiving slots are matched by
  // signature.
  static QDBusMessage CallWindow(const QString& service, const char* method, const QString& text,
                                 uint w, int l) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        service, QString::fromUtf8(bus::kWindowPath.data(), bus::kWindowPath.size()),
        QString::fromUtf8(bus::kWindowInterface.data(), bus::kWindowInterface.size()), method);
    call << text << w << l;
    return ProgramBus().call(call, QDBus::Block, 3000);
  }

  static QString OwnWindowName() { return QString::fromStdString(bus::WindowBusName(getpid())); }

  std::vector<Received> received_;
};

TEST_F(WindowMessagesTest, PostReachesHandlerFromEventQueueNotDuringTheCall) {
  unsigned dial = RegisterWindowMessage("MSGZELPDIAL");
  ServeHere();
  QDBusMessage reply = CallWindow(OwnWindowName(), "Post", "msgzelpdial", 3, -4);
  ASSERT_NE(reply.type(), QDBusMessage::ErrorMessage) << reply.errorMessage().toStdString();
  // The reply is already here but the handler is still queued: a blocking call in QDBus::Block
  // mode runs no event loop.
  EXPECT_TRUE(received_.empty());
  ASSERT_TRUE(WaitForReceived(1));
  EXPECT_EQ(received_[0], Received(dial, 3, -4));
}

TEST_F(WindowMessagesTest, PrivateMessageArrivesByItsNumber) {
  ServeHere();
  CallWindow(OwnWindowName(), "Post", "5121", 0, 0);
  ASSERT_TRUE(WaitForReceived(1));
  EXPECT_EQ(received_[0], Received(5121, 0, 0));
}

TEST_F(WindowMessagesTest, MalformedMessageIsRefusedAndUnregisteredNameIgnored) {
  ServeHere();
  // The first number of the registered range, no text at all, and a number beyond 16 bits: none is
  // a name or a private number.
  for (const char* text : {"49152", "", "123456"}) {
    QDBusMessage reply = CallWindow(OwnWindowName(), "Post", text, 0, 0);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << text;
    EXPECT_EQ(reply.errorName().toStdString(), bus::kWindowErrorBadMessage) << text;
  }
  QDBusMessage ignored = CallWindow(OwnWindowName(), "Post", "NOT_REGISTERED_HERE", 1, 1);
  EXPECT_NE(ignored.type(), QDBusMessage::ErrorMessage);
  // A valid message sent last serves as a marker: once it has arrived, anything queued before it
  // would have arrived too.
  CallWindow(OwnWindowName(), "Post", "26", 2, 2);
  ASSERT_TRUE(WaitForReceived(1));
  // One more pass through the event loop gives a surplus message the chance to show up.
  QTest::qWait(0);
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0], Received(26, 2, 2));
}

TEST_F(WindowMessagesTest, StopReleasesTheWindowName) {
  ServeHere();
  EXPECT_TRUE(ProgramBus().interface()->isServiceRegistered(OwnWindowName()).value());
  WindowMessageService::Stop();
  EXPECT_FALSE(WindowMessageService::Serving());
  EXPECT_FALSE(ProgramBus().interface()->isServiceRegistered(OwnWindowName()).value());
}

TEST_F(WindowMessagesTest, StopDropsMessagesAlreadyQueued) {
  ServeHere();
  CallWindow(OwnWindowName(), "Post", "5121", 0, 0);
  // No event loop has run since the call, so the message is still queued when the main window
  // goes.
  WindowMessageService::Stop();
  int listened = 0;
  int id = WindowMessageService::Listen([&](unsigned, uint32_t, int32_t) { ++listened; });
  // Waiting for this broadcast keeps the event loop running, so a message left over from before
  // Stop would reach received_ by then.
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, 5121, 0, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return listened == 1; }, 5000));
  EXPECT_TRUE(received_.empty());
  WindowMessageService::Unlisten(id);
}

TEST_F(WindowMessagesTest, ListenerHearsBroadcastAndSendButNotPost) {
  unsigned change = RegisterWindowMessage("ZELP_TEST_SETTINGS_CHANGED");
  std::vector<Received> heard;
  int id = WindowMessageService::Listen(
      [&](unsigned m, uint32_t w, int32_t l) { heard.emplace_back(m, w, l); });
  ASSERT_NE(id, 0);
  EXPECT_FALSE(WindowMessageService::Serving());
  // Post is for the main window alone. There is none, so the listener must not see the values 1,
  // 1.
  CallWindow(OwnWindowName(), "Post", "ZELP_TEST_SETTINGS_CHANGED", 1, 1);
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, change, 2, 2));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty(); }, 5000));
  SendToAllResult result = SendMessageToAll(change, 3, 3, 1000);
  // A listener alone makes this process count as one program, and its handler has run by the time
  // the call returns.
  EXPECT_EQ(result.programs, 1);
  EXPECT_EQ(result.answered, 1);
  EXPECT_EQ(heard, (std::vector<Received>{{change, 2, 2}, {change, 3, 3}}));
  WindowMessageService::Unlisten(id);
  // The last listener is gone and there is no main window, so the bus name is given up.
  EXPECT_FALSE(ProgramBus().interface()->isServiceRegistered(OwnWindowName()).value());
}

TEST_F(WindowMessagesTest, MainWindowAndListenerBothHearOneBroadcast) {
  ServeHere();
  std::vector<Received> heard;
  int id = WindowMessageService::Listen(
      [&](unsigned m, uint32_t w, int32_t l) { heard.emplace_back(m, w, l); });
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, 26, 0, 0));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.empty() && !received_.empty(); }, 5000));
  EXPECT_EQ(heard[0], Received(26, 0, 0));
  EXPECT_EQ(received_[0], Received(26, 0, 0));
  WindowMessageService::Unlisten(id);
  // The main window still serves.
  EXPECT_TRUE(ProgramBus().interface()->isServiceRegistered(OwnWindowName()).value());
}

TEST_F(WindowMessagesTest, BroadcastReachesOtherProgramsAndThisOne) {
  // The peers register the same name in capitals. Programs agree by name, not by number, and each
  // peer prints its own spelling.
  unsigned kill = RegisterWindowMessage("zelp_kill_taskman_apps");
  ServeHere();
  PeerProcess first, second;
  ASSERT_TRUE(first.Start({"serve", "ZELP_KILL_TASKMAN_APPS"}));
  ASSERT_TRUE(second.Start({"serve", "ZELP_KILL_TASKMAN_APPS"}));
  // Both peers have reported ready by now, so neither can miss the signal.
  ASSERT_TRUE(PostMessage(HWND_BROADCAST, kill, 7, -9));
  EXPECT_EQ(first.NextLine(), "ZELP_KILL_TASKMAN_APPS 7 -9");
  EXPECT_EQ(second.NextLine(), "ZELP_KILL_TASKMAN_APPS 7 -9");
  ASSERT_TRUE(WaitForReceived(1));
  EXPECT_EQ(received_[0], Received(kill, 7, -9));
}

TEST_F(WindowMessagesTest, PostMessageRefusesOtherWindowsAndUnregisteredNumbers) {
  unsigned kill = RegisterWindowMessage("KV_KILL_APPS");
  EXPECT_FALSE(PostMessage(0x1234, kill, 0, 0));
  // 0xFFF0 lies in the registered range but has no name here, so there is no text to send for it.
  EXPECT_FALSE(PostMessage(HWND_BROADCAST, 0xFFF0, 0, 0));
  // Success means the signal was sent, not that anybody heard it.
  EXPECT_TRUE(PostMessage(HWND_BROADCAST, 5121, 0, 0));
}

TEST_F(WindowMessagesTest, PostToProgramFindsItByDdeName) {
  PeerProcess peer;
  ASSERT_TRUE(peer.Start({"serve", "--dde", "ZelpTest"}));
  std::string error;
  // The program name is found without regard to case as well.
  ASSERT_TRUE(PostToProgram("zelptest", 5121, 1, 2, &error)) << error;
  EXPECT_EQ(peer.NextLine(), "5121 1 2");
}

// The protocol allows messages of up to 128 MB, more than a connection takes in by default before
// it waits: one such message, even to a method nobody has, must not stop a program's bus.
TEST_F(WindowMessagesTest, AHugeMessageLeavesTheProgramServing) {
  PeerProcess peer;
  ASSERT_TRUE(peer.Start({"serve", "--dde", "ZelpHuge"}));
  // One method does not exist. The other does, but refuses text this long as a message name.
  for (const char* method : {"NoSuchMethod", "Post"}) {
    QDBusMessage huge = QDBusMessage::createMethodCall(
        QString::fromStdString(bus::DdeServiceName("ZELPHUGE")),
        QString::fromUtf8(bus::kWindowPath.data(), bus::kWindowPath.size()),
        QString::fromUtf8(bus::kWindowInterface.data(), bus::kWindowInterface.size()), method);
    // 70 << 20 is 73,400,320 characters, one byte each on the bus, which stays below the limit of
    // 128 MB.
    huge << QString(70 << 20, QChar('x')) << 1u << 2;  // 70 MB
    QDBusMessage reply = ProgramBus().call(huge, QDBus::Block, 20000);
    EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << method;
  }
  std::string error;
  // An ordinary message afterwards shows that the peer's connection still works.
  ASSERT_TRUE(PostToProgram("zelphuge", 5121, 1, 2, &error)) << error;
  EXPECT_EQ(peer.NextLine(10000), "5121 1 2");
}

TEST_F(WindowMessagesTest, PostToProgramNotRunningSaysSo) {
  std::string error;
  EXPECT_FALSE(PostToProgram("ZELPDIAL", 5121, 0, 0, &error));
  EXPECT_EQ(error, "ZELPDIAL is not running.");
  EXPECT_FALSE(PostToProgram("", 5121, 0, 0, &error));
  // Refused because the number has no name, before any program is looked for.
  EXPECT_FALSE(PostToProgram("ZELPDIAL", 0xFFF0, 0, 0, &error));
}

TEST_F(WindowMessagesTest, SendMessageToAllReturnsOnceEveryProgramHandledIt) {
  unsigned kill = RegisterWindowMessage("ZELP_KILL_TASKMAN_APPS");
  ServeHere();
  PeerProcess first, second;
  ASSERT_TRUE(first.Start({"serve", "ZELP_KILL_TASKMAN_APPS"}));
  ASSERT_TRUE(second.Start({"serve", "ZELP_KILL_TASKMAN_APPS"}));
  SendToAllResult result = SendMessageToAll(kill, 0, 0, 5000);
  // Two peers and this process.
  EXPECT_EQ(result.programs, 3);
  EXPECT_EQ(result.answered, 3);
  // This program's own window was sent the message directly.
  ASSERT_EQ(received_.size(), 1u);
  EXPECT_EQ(received_[0], Received(kill, 0, 0));
  // No waiting is needed: a peer answers only after its handler has run, so its line must already
  // be in the pipe.
  EXPECT_EQ(first.NextLine(0), "ZELP_KILL_TASKMAN_APPS 0 0");
  EXPECT_EQ(second.NextLine(0), "ZELP_KILL_TASKMAN_APPS 0 0");
}

TEST_F(WindowMessagesTest, SendMessageToAllIsBoundedWhenOneProgramHangs) {
  unsigned kill = RegisterWindowMessage("ZELP_KILL_TASKMAN_APPS");
  PeerProcess answering, hanging;
  ASSERT_TRUE(answering.Start({"serve", "ZELP_KILL_TASKMAN_APPS"}));
  ASSERT_TRUE(hanging.Start({"serve", "--hang", "ZELP_KILL_TASKMAN_APPS"}));
  QElapsedTimer clock;
  clock.start();
  SendToAllResult result = SendMessageToAll(kill, 0, 0, 400);
  qint64 elapsed = clock.elapsed();
  // The hanging peer counts as a program but not as an answer. This process has no window here, so
  // it is not counted.
  EXPECT_EQ(result.programs, 2);
  EXPECT_EQ(result.answered, 1);
  // 50 ms below the bound of 400 leaves room for timer inaccuracy, and the upper limit leaves room
  // for a slow machine.
  EXPECT_GE(elapsed, 350);
  EXPECT_LT(elapsed, 3000);
  // The message did reach the hanging peer; only its answer stayed out.
  EXPECT_EQ(hanging.NextLine(), "ZELP_KILL_TASKMAN_APPS 0 0");
  hanging.CloseInput();
}

}  // namespace
}  // namespace zelp
