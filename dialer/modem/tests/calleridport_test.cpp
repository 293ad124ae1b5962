// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The call watch: the caller ID switch-on sequence and the command remembered, incoming calls from
// the simulated modem in each report form (checked against the software modem's own bytes), the
// port handed over to any other open in the program, and a device that is held or vanishes.
#include "dialer/modem/calleridport.h"

#include <poll.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialer/modem/porthandover.h"
#include "dialer/modem/tests/modemfixture.h"
#include "platform/comm/comm.h"
#include "platform/testing/ptymodem.h"

namespace zelp {
namespace {

// The settings of a watch on portNumber at 9600 baud.
ModemSettings PortSettings(int16_t portNumber, bool debug = false) {
  ModemSettings settings;
  settings.port = portNumber;
  settings.baud = "9600";
  settings.debug = debug;
  return settings;
}

using Strings = std::vector<std::string>;

class CallerIdPortTest : public ModemFixture {
 protected:
  std::vector<CallEvent> ReadFor(CallerIdPort& watch, int64_t ms) {
    std::vector<CallEvent> events;
    const int64_t end = clock_.MonotonicMs() + ms;
    while (clock_.MonotonicMs() < end) {
      clock_.Advance(100);
      for (const std::vector<CallEvent>& batch :
           {watch.Read(clock_.MonotonicMs(), false), watch.Tick(clock_.MonotonicMs())})
        events.insert(events.end(), batch.begin(), batch.end());
    }
    return events;
  }
  Strings CommandsSince(size_t from) const {
    const auto& lines = modem_->CommandLines();
    return Strings(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end());
  }
};

struct SwitchCase {
  const char* what;
  Strings known;
  const char* remembered;
  Strings sent;
  const char* result;
};

TEST_F(CallerIdPortTest, SwitchOnTriesEachCommandAndSendsOnlyTheRememberedOneThatWorks) {
  const SwitchCase cases[] = {
      {"voice modem", {"+VCID"}, "", {"AT+VCID=1"}, "+VCID=1"},
      {"older voice chip", {"#CID"}, "", {"AT+VCID=1", "AT#CID=1"}, "#CID=1"},
      {"third chip set", {"%CCID"}, "", {"AT+VCID=1", "AT#CID=1", "AT%CCID=1"}, "%CCID=1"},
      {"cellular", {"+CLIP"}, "", {"AT+VCID=1", "AT#CID=1", "AT%CCID=1", "AT+CLIP=1"}, "+CLIP=1"},
      {"no caller ID", {}, "", {"AT+VCID=1", "AT#CID=1", "AT%CCID=1", "AT+CLIP=1"}, ""},
      {"remembered", {"+VCID", "+CLIP"}, "+CLIP=1", {"AT+CLIP=1"}, "+CLIP=1"},
      {"remembered, modem changed",
       {"#CID"},
       "+CLIP=1",
       {"AT+CLIP=1", "AT+VCID=1", "AT#CID=1"},
       "#CID=1"},
      {"remembered text not a command", {"+VCID"}, "Z", {"AT+VCID=1"}, "+VCID=1"},
  };
  for (const SwitchCase& c : cases) {
    modem_->SetCallerIdCommands(c.known);
    MModem modem(1, 9600);
    ASSERT_EQ(modem.Open(), 1);
    const size_t from = modem_->CommandLines().size();
    EXPECT_EQ(SwitchCallerIdOn(modem, c.remembered), c.result) << c.what;
    EXPECT_EQ(CommandsSince(from), c.sent) << c.what;
  }
}

// The program's start talks to the modem on events: it returns at once, with only the first
// command sent, and then sends and decides exactly as the start that waits for each answer.
TEST_F(CallerIdPortTest, AStartOnEventsSendsAndDecidesAsTheWaitingStartDoes) {
  struct Case {
    const char* what;
    Strings known;
    const char* remembered;
    bool responding;
  };
  const Case cases[] = {
      {"voice modem", {"+VCID"}, "", true},
      {"cellular", {"+CLIP"}, "", true},
      {"no caller ID", {}, "", true},
      {"remembered, modem changed", {"#CID"}, "+CLIP=1", true},
      {"silent", {"+VCID"}, "+VCID=1", false},
  };
  struct Outcome {
    Strings sent;
    std::string command;
    bool silent;
    bool operator==(const Outcome&) const = default;
  };
  struct Told final : CallerIdPort::StartDone {
    int times = 0;
    void CallerIdStarted() override { ++times; }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    modem_->SetCallerIdCommands(c.known);
    modem_->SetResponding(c.responding);
    Outcome waited, onEvents;
    {
      CallerIdPort watch(PortSettings(1));
      const size_t from = modem_->CommandLines().size();
      ASSERT_TRUE(watch.Start(c.remembered));
      waited = {CommandsSince(from), watch.CallerIdCommand(), watch.Silent()};
      watch.Stop();
    }
    CallerIdPort watch(PortSettings(1));
    const size_t from = modem_->CommandLines().size();
    const std::string received = modem_->Received();
    Told told;
    const int64_t began = clock_.MonotonicMs();
    ASSERT_TRUE(watch.BeginStart(c.remembered, told));
    EXPECT_EQ(clock_.MonotonicMs(), began) << "the start waited";
    EXPECT_EQ(modem_->Received().substr(received.size()), "ATE0V1\r");
    EXPECT_TRUE(watch.Starting());
    EXPECT_EQ(told.times, 0);
    for (int step = 0; watch.Starting() && step < 200; ++step) clock_.Advance(50);
    EXPECT_FALSE(watch.Starting());
    EXPECT_EQ(told.times, 1);
    onEvents = {CommandsSince(from), watch.CallerIdCommand(), watch.Silent()};
    EXPECT_TRUE(onEvents == waited) << "sent " << ::testing::PrintToString(onEvents.sent)
                                    << " instead of " << ::testing::PrintToString(waited.sent);
    EXPECT_TRUE(watch.Watching());
    watch.Stop();
  }
}

// A stop while caller ID is being switched on drops the start: nothing more is sent, nobody is
// told, and the port is free.
TEST_F(CallerIdPortTest, AStopDuringTheStartDropsItUntold) {
  modem_->SetCallerIdCommands({});
  struct Told final : CallerIdPort::StartDone {
    int times = 0;
    void CallerIdStarted() override { ++times; }
  } told;
  CallerIdPort watch(PortSettings(1));
  const size_t from = modem_->CommandLines().size();
  ASSERT_TRUE(watch.BeginStart("", told));
  for (int step = 0; CommandsSince(from).size() < 2 && step < 100; ++step) clock_.Advance(50);
  ASSERT_EQ(CommandsSince(from), (Strings{"ATE0V1", "AT+VCID=1"}));
  watch.Stop();
  clock_.Advance(10000);
  EXPECT_EQ(CommandsSince(from), (Strings{"ATE0V1", "AT+VCID=1"}));
  EXPECT_EQ(told.times, 0);
  EXPECT_FALSE(watch.Starting());
  EXPECT_FALSE(watch.Watching());
  MModem other(1, 9600);
  EXPECT_EQ(other.Open(), 1) << "the port was kept";
}

// Modem B's report of modem A's call, byte for byte as the software modem sends it.
constexpr char kSoftwareModemReport[] =
    "\r\nDATE=1221\r\n\r\nTIME=1439\r\n\r\nNAME=Alice\r\n\r\nNMBR=5550000\r\n\r\nANID=<NONE>\r\n"
    "\r\nUSER=A\r\n\r\nPASS=<NONE>\r\n\r\nCDID=<NONE>\r\n\r\nNDID=5551234\r\n\r\nRING\r\n";

TEST_F(CallerIdPortTest, SimulatedCallReportsAsTheSoftwareModemDoes) {
  modem_->SetDtr(true);
  modem_->Receive("ATE0V1+VCID=1\r");
  modem_->DiscardPendingOutput();
  clock_.Advance(100);
  modem_->DiscardPendingOutput();
  modem_->QueueIncomingCall(SimIncomingCall{});
  EXPECT_EQ(modem_->TakeOutput(4096), kSoftwareModemReport);
  clock_.Advance(4999);
  EXPECT_EQ(modem_->TakeOutput(4096), "");
  clock_.Advance(1);
  EXPECT_EQ(modem_->TakeOutput(4096), "\r\nRING\r\n");
  clock_.Advance(60000);
  EXPECT_EQ(modem_->TakeOutput(4096), "\r\nRING\r\n");  // three rings, then the caller hangs up
}

TEST_F(CallerIdPortTest, ASimFileScriptsAnIncomingCall) {
  SimModem modem;
  std::string problem;
  ASSERT_TRUE(modem.Configure("sim\nincoming 2000 5557777 Carol Jones\n", problem)) << problem;
  modem.SetDtr(true);
  modem.Receive("AT+VCID=1\r");
  clock_.Advance(100);
  modem.DiscardPendingOutput();
  clock_.Advance(1900);
  const std::string report = modem.TakeOutput(4096);
  EXPECT_NE(report.find("\r\nNAME=Carol Jones\r\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\r\nNMBR=5557777\r\n"), std::string::npos) << report;
  EXPECT_TRUE(report.ends_with("\r\nRING\r\n")) << report;
  for (const char* bad : {"sim\nincoming soon 5557777\n", "sim\nincoming 2000\n"}) {
    SimModem other;
    EXPECT_FALSE(other.Configure(bad, problem)) << bad;
    EXPECT_NE(problem.find("incoming"), std::string::npos) << problem;
  }
}

struct FormCase {
  const char* what;
  Strings known;
  const char* number;
  const char* name;
};

TEST_F(CallerIdPortTest, WatchHearsACallInEachFormAndEndsItAfterTheRinging) {
  const FormCase cases[] = {
      {"formatted", {"+VCID"}, "5550000", "Alice"},
      {"cellular", {"+CLIP"}, "5550000", "Alice"},
      {"RING alone", {}, "", ""},
  };
  for (const FormCase& c : cases) {
    modem_ = AttachSimModem(1);
    modem_->SetCallerIdCommands(c.known);
    CallerIdPort watch(PortSettings(1));
    ASSERT_TRUE(watch.Start(""));
    EXPECT_EQ(watch.InputDescriptor(), -1) << "the simulated modem has no descriptor";
    modem_->QueueIncomingCall(SimIncomingCall{}, 1000);
    std::vector<CallEvent> events = ReadFor(watch, 25000);
    ASSERT_GE(events.size(), 2u) << c.what;
    EXPECT_EQ(events.front().kind, CallEvent::Kind::Ringing) << c.what;
    EXPECT_EQ(events.back().kind, CallEvent::Kind::Ended) << c.what;
    const IncomingCall& call = events.back().call;
    EXPECT_EQ(call.number, c.number) << c.what;
    EXPECT_EQ(call.name, c.name) << c.what;
    EXPECT_EQ(call.rings, 3) << c.what;
    EXPECT_EQ(call.lastRingMs - call.startMs, 10000) << c.what;
    int ended = 0;
    for (const CallEvent& e : events) ended += e.kind == CallEvent::Kind::Ended;
    EXPECT_EQ(ended, 1) << c.what;
    watch.Stop();
  }
}

// Plays the dialer's watcher: lets the port go the moment it is claimed.
class YieldingWatcher final : public PortWatcher {
 public:
  YieldingWatcher(CallerIdPort& watch, PortHandover& ports) : watch_(watch), ports_(ports) {
    ports_.SetWatcher(this);
  }
  ~YieldingWatcher() { ports_.SetWatcher(nullptr); }
  void YieldPort(int16_t port) override {
    yielded.push_back(port);
    watch_.Stop();
  }
  void PortReleased(int16_t port) override { released.push_back(port); }
  std::vector<int16_t> yielded, released;

 private:
  CallerIdPort& watch_;
  PortHandover& ports_;
};

// A port's user made with the handover takes the port from the watch as it opens it and keeps
// the claim until it is shut or destroyed; a scope's claim covers every port.
TEST_F(CallerIdPortTest, AnOpenWithTheHandoverTakesThePortFromTheWatch) {
  PortHandover ports;
  CallerIdPort watch(PortSettings(1));
  ASSERT_TRUE(watch.Start(""));
  YieldingWatcher watcher(watch, ports);
  {
    MModem dialer(1, 9600, &ports);
    ASSERT_EQ(dialer.Open(), 1);
    EXPECT_FALSE(watch.Watching());
    EXPECT_EQ(watcher.yielded, std::vector<int16_t>{1});
    EXPECT_TRUE(ports.Claimed(1));
    dialer.Close();
    EXPECT_TRUE(ports.Claimed(1)) << "the claim lasts as long as its user, not its open";
    EXPECT_TRUE(watcher.released.empty());
  }
  EXPECT_FALSE(ports.Claimed(1));
  EXPECT_EQ(watcher.released, std::vector<int16_t>{1});
  {
    MModem closing(1, 9600, &ports);
    ASSERT_EQ(closing.Open(), 1);
    closing.Shut();
    EXPECT_FALSE(ports.Claimed(1)) << "a shut port is let go with its claim";
    EXPECT_EQ(watcher.released, (std::vector<int16_t>{1, 1}));
  }
  EXPECT_EQ(watcher.released, (std::vector<int16_t>{1, 1})) << "released once";
  {
    PortClaim everyPort(&ports);
    EXPECT_EQ(watcher.yielded, (std::vector<int16_t>{1, 1, 0}));
    EXPECT_TRUE(ports.Claimed(3));
  }
  EXPECT_EQ(watcher.released, (std::vector<int16_t>{1, 1, 0}));
  ASSERT_TRUE(watch.Start("+VCID=1"));
  MModem unwatched(1, 9600);  // made without the handover: the watch is not told, and keeps it
  EXPECT_EQ(unwatched.Open(), 0);
  EXPECT_EQ(watcher.yielded.size(), 3u);
  EXPECT_TRUE(watch.Watching());
}

TEST_F(CallerIdPortTest, ASilentModemIsAskedOnceAndStillWatchedForRings) {
  modem_->SetResponding(false);
  CallerIdPort watch(PortSettings(1));
  const int64_t start = clock_.MonotonicMs();
  ASSERT_TRUE(watch.Start("+VCID=1"));
  EXPECT_LE(clock_.MonotonicMs() - start, 1100) << "one short wait, not one per command";
  EXPECT_TRUE(watch.Silent());
  EXPECT_EQ(watch.CallerIdCommand(), "");
  EXPECT_EQ(modem_->Received(), "ATE0V1\r");
  modem_->Transmit("\r\nRING\r\n");
  std::vector<CallEvent> events = watch.Read(clock_.MonotonicMs(), false);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].call.rings, 1);
}

TEST_F(CallerIdPortTest, APortHeldElsewhereIsNotWatchedAndSaysWhy) {
  const int held = OpenComm("COM1", 256, 256);
  ASSERT_GE(held, 0);
  CallerIdPort watch(PortSettings(1, true));
  EXPECT_FALSE(watch.Start(""));
  EXPECT_FALSE(watch.Watching());
  EXPECT_NE(watch.Problem().find("COM1"), std::string::npos) << watch.Problem();
  CloseComm(held);
  EXPECT_TRUE(watch.Start(""));
}

TEST_F(CallerIdPortTest, AVanishedDeviceIsLostAndItsCallEnds) {
  testing::PtyModem pty;
  ASSERT_TRUE(pty.Ok());
  const int master = pty.Master();
  pty.CloseSlave();
  pty.LinkAs(2);
  CallerIdPort watch(PortSettings(2));
  modem_.reset();
  {
    // The far side answers each command line OK, as long as Start talks to it.
    testing::AnsweringModem far(master);
    EXPECT_TRUE(watch.Start("+VCID=1"));
  }
  ASSERT_TRUE(watch.Watching());
  EXPECT_EQ(watch.CallerIdCommand(), "+VCID=1");
  EXPECT_GE(watch.InputDescriptor(), 0);
  const std::string ring = "\r\nNMBR=5550000\r\n\r\nRING\r\n";
  ASSERT_EQ(write(master, ring.data(), ring.size()), static_cast<ssize_t>(ring.size()));
  pollfd readable{watch.InputDescriptor(), POLLIN, 0};
  ASSERT_EQ(poll(&readable, 1, 5000), 1);  // what the dialer's event loop waits on
  std::vector<CallEvent> events = watch.Read(clock_.MonotonicMs(), true);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].call.number, "5550000");
  pty.CloseMaster();
  // The device now reads as readable for ever with nothing in it: a few such wakes and it is lost.
  events.clear();
  for (int wake = 0; wake < 5 && !watch.Lost(); ++wake) {
    ASSERT_EQ(poll(&readable, 1, 5000), 1);
    events = watch.Read(clock_.MonotonicMs(), true);
  }
  EXPECT_TRUE(watch.Lost());
  EXPECT_FALSE(watch.Watching());
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, CallEvent::Kind::Ended);
}

}  // namespace
}  // namespace zelp
