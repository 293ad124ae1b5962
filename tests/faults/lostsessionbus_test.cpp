// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The session bus going away under a running program: its own dbus-daemon is killed while the
// program holds an atom and serves DDE. Bus operations must then fail cleanly (no crash, no
// hang) and say why through ProgramBusError; the DDE service simply stops.
#include <signal.h>

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/bus/ddeserver.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/programbus.h"
#include "platform/bus/windowmessages.h"
#include "platform/testing/waitfor.h"

namespace zelp {
namespace {

// A dbus-daemon of this test alone; the program's bus connection is made on it.
class OwnSessionBus {
 public:
  bool Start() {
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!daemon_.waitForStarted(5000) || !daemon_.waitForReadyRead(5000)) return false;
    std::string address = daemon_.readLine().trimmed().toStdString();
    setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    return !address.empty();
  }
  void Kill() {
    kill(pid_t(daemon_.processId()), SIGKILL);
    daemon_.waitForFinished(5000);
  }
  ~OwnSessionBus() {
    if (daemon_.state() != QProcess::NotRunning) Kill();
  }

 private:
  QProcess daemon_;
};

TEST(LostSessionBus, BusOperationsFailCleanlyOnceTheDaemonIsKilled) {
  OwnSessionBus bus;
  ASSERT_TRUE(bus.Start());
  ASSERT_TRUE(ProgramBusConnected()) << ProgramBusError();
  uint16_t atom = GlobalAddAtom("ZelpFaultTestAtom");
  ASSERT_NE(atom, 0);
  int executes = 0;
  DdeServer server("ZELPFAULT", "TOPIC", [&](const std::string&, DdeAcknowledgement ack) {
    ++executes;
    ack.Acknowledge(0);
  });
  std::string error;
  ASSERT_TRUE(server.Start(&error)) << error;

  bus.Kill();
  // The daemon's death reaches the program as an event, whenever the kernel delivers it.
  ASSERT_TRUE(testing::WaitFor([] { return !ProgramBusConnected(); }, 5000));

  EXPECT_EQ(GlobalAddAtom("ZelpFaultTestOther"), 0);
  EXPECT_EQ(GlobalFindAtom("ZelpFaultTestNeverAdded"), 0);
  EXPECT_FALSE(PostToProgram("ZELPFAULT", 0x0400, 1, 2, &error));
  EXPECT_FALSE(error.empty());
  SendToAllResult sent = SendMessageToAll(0x0400, 1, 2, 200);
  EXPECT_EQ(sent.answered, sent.programs) << "only this program's own windows can answer";
  EXPECT_NE(ProgramBusError().find("session bus (D-Bus) cannot be reached"), std::string::npos)
      << ProgramBusError();
  EXPECT_FALSE(server.InConversation());
  server.Stop();
  EXPECT_EQ(executes, 0);
  GlobalDeleteAtom(atom);  // nothing left to delete it from; must simply return
}

}  // namespace
}  // namespace zelp
