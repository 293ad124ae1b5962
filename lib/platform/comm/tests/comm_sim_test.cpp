// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "platform/comm/comm.h"
#include "platform/comm/simport.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"
#include "tempzelproot.h"

namespace zelp {
namespace {

// Drives the comm functions from open to close on simulated modems, with a virtual clock in place
// of real time so that a 50 second wait can be measured to the millisecond without delay. A test
// attaches a modem or writes a dosdevices entry, opens the COM name and works through the id it
// gets back, which is the COM number minus one. Ports, modem tables and clock are shared by the
// whole process, so the fixture closes all ports, detaches the modems and takes its clock away
// after each test.
class CommSimTest : public ::testing::Test {
 protected:
  CommSimTest() { SetClock(&clock_); }
  ~CommSimTest() override {
    for (int id = 0; id < 9; ++id) CloseComm(id);
    for (int port = 1; port <= 9; ++port) DetachSimModem(port);
    // This has to happen in the destructor body, because clock_ is destroyed right after it and
    // the process would keep a dangling pointer.
    SetClock(nullptr);
  }

  // Takes bytes one at a time until a read returns something other than 1, so it collects what is
  // due now and never waits; an error of -1 ends it just like an empty queue.
  std::string ReadAll(int id) {
    std::string text;
    char byte;
    while (ReadComm(id, &byte, 1) == 1) text += byte;
    return text;
  }

  TempZelpRoot root_;
  VirtualClock clock_;
};

TEST_F(CommSimTest, OpenGivesThePortIndexAndRefusesASecondOpen) {
  AttachSimModem(3);
  EXPECT_EQ(OpenComm("COM3", 256, 256), 2);
  EXPECT_EQ(LastOpenProblem(), "");
  // Lower case and a trailing colon still name the same port, and the problem text gives it as
  // COM3.
  EXPECT_EQ(OpenComm("com3:", 256, 256), IE_OPEN);
  EXPECT_EQ(LastOpenProblem(), "COM3: already open in this program");
  EXPECT_EQ(CloseComm(2), 0);
  EXPECT_EQ(CloseComm(2), IE_NOPEN);
  EXPECT_EQ(OpenComm("COM3", 256, 256), 2);
}

TEST_F(CommSimTest, NamesThatAreNoPortAreRefused) {
  for (const char* name : {"COM0", "COM10", "LPT1", "", "COM"}) {
    EXPECT_EQ(OpenComm(name, 256, 256), IE_BADID) << name;
    EXPECT_NE(LastOpenProblem(), "") << name;
  }
}

TEST_F(CommSimTest, CommandAndReplyGoThroughThePort) {
  AttachSimModem(1)->SetReplyDelayMs(40);
  int id = OpenComm("COM1", 256, 256);
  ASSERT_EQ(id, 0);
  EXPECT_EQ(WriteComm(id, "ATE0\r", 5), 5);
  COMSTAT status{};
  EXPECT_EQ(GetCommError(id, &status), 0);
  EXPECT_EQ(status.cbInQue, 5);  // the echo, at once
  EXPECT_EQ(ReadAll(id), "ATE0\r");
  int64_t before = clock_.MonotonicMs();
  EXPECT_EQ(WaitForCommInput(id, 2000), 1);
  // The wait was allowed 2000 ms but the clock moved by the 40 ms reply delay set above, which
  // shows that the sleep ends at the modem's next byte.
  EXPECT_EQ(clock_.MonotonicMs() - before, 40);  // straight to the reply, no further
  EXPECT_EQ(ReadAll(id), "\r\nOK\r\n");
}

TEST_F(CommSimTest, WaitWithoutReplyKeepsItsExactLength) {
  AttachSimModem(1)->SetResponding(false);
  int id = OpenComm("COM1", 256, 256);
  WriteComm(id, "AT\r", 3);
  int64_t before = clock_.MonotonicMs();
  EXPECT_EQ(WaitForCommInput(id, 50000), 0);
  EXPECT_EQ(clock_.MonotonicMs() - before, 50000);
  // A timeout of zero polls once: the deadline is already reached, so the clock stays where it
  // was.
  EXPECT_EQ(WaitForCommInput(id, 0), 0);
  EXPECT_EQ(clock_.MonotonicMs() - before, 50000);
  EXPECT_EQ(WaitForCommInput(5, 10), IE_NOPEN);
}

TEST_F(CommSimTest, DialOutcomeArrivesAtItsTimeWithinALongWait) {
  auto modem = AttachSimModem(2);
  modem->QueueDialOutcome(DialOutcome::Busy, 4000);
  int id = OpenComm("COM2", 256, 256);
  WriteComm(id, "ATE0DT5551234\r", 14);
  EXPECT_EQ(ReadAll(id), "ATE0DT5551234\r");  // echoed until the line took effect
  int64_t before = clock_.MonotonicMs();
  EXPECT_EQ(WaitForCommInput(id, 50000), 1);
  // The 4000 ms queued with the outcome plus 20 ms that the modem adds of its own accord.
  EXPECT_EQ(clock_.MonotonicMs() - before, 4020);
  EXPECT_EQ(ReadAll(id), "\r\nBUSY\r\n");
}

TEST_F(CommSimTest, FlushDiscardsWhatWasReceived) {
  AttachSimModem(1);
  int id = OpenComm("COM1", 256, 256);
  WriteComm(id, "AT\r", 3);
  // Lets the reply fall due as well as the echo, so that the flush has both to discard.
  clock_.Advance(1000);
  EXPECT_EQ(FlushComm(id, 1), 0);
  COMSTAT status{};
  GetCommError(id, &status);
  EXPECT_EQ(status.cbInQue, 0);
  EXPECT_EQ(FlushComm(id, 0), 0);
  EXPECT_EQ(FlushComm(id, 2), IE_BADID);
}

TEST_F(CommSimTest, DroppingDtrHangsUpAndReopeningRaisesIt) {
  auto modem = AttachSimModem(1);
  int id = OpenComm("COM1", 256, 256);
  EXPECT_TRUE(modem->Dtr());
  WriteComm(id, "ATDT5\r", 6);
  EXPECT_TRUE(modem->Dialing());
  // Lowering DTR must end the dialing as well as change the line state.
  EXPECT_EQ(EscapeCommFunction(id, CLRDTR), 0);
  EXPECT_FALSE(modem->Dtr());
  EXPECT_FALSE(modem->Dialing());
  CloseComm(id);
  EXPECT_EQ(OpenComm("COM1", 256, 256), id);
  // The pointer from AttachSimModem still sees the change, because the reopened port is given the
  // same modem from the table.
  EXPECT_TRUE(modem->Dtr());
  EXPECT_EQ(EscapeCommFunction(id, GETMAXCOM), 8);
  EXPECT_EQ(EscapeCommFunction(id, 99), -1);
}

TEST_F(CommSimTest, StateSetIsTheStateReadAndBadStateIsRefused) {
  AttachSimModem(4);
  int id = OpenComm("COM4", 256, 256);
  DCB dcb{};
  ASSERT_EQ(GetCommState(id, &dcb), 0);
  // SetCommState takes no port argument and finds the port by this field, so the read has to fill
  // it in.
  EXPECT_EQ(dcb.Id, id);
  ASSERT_EQ(BuildCommDCB("COM4:7200,e,7,2", &dcb), 0);
  EXPECT_EQ(SetCommState(&dcb), 0);
  DCB read{};
  GetCommState(id, &read);
  EXPECT_EQ(read.BaudRate, 7200);
  EXPECT_EQ(read.Parity, EVENPARITY);
  read.ByteSize = 4;
  EXPECT_EQ(SetCommState(&read), IE_BYTESIZE);
  GetCommState(id, &read);
  // Still the 7 from the string above: the refused size of 4 was not stored.
  EXPECT_EQ(read.ByteSize, 7);
  // Id 6 would be COM7, which is not open.
  read.Id = 6;
  EXPECT_EQ(SetCommState(&read), IE_NOPEN);
}

TEST_F(CommSimTest, ClosedPortsAnswerWithErrors) {
  char byte = 0;
  COMSTAT status{};
  // A leftover count, to show that the status is cleared even when the port is closed.
  status.cbInQue = 7;
  EXPECT_EQ(WriteComm(0, "A", 1), -1);
  EXPECT_EQ(ReadComm(0, &byte, 1), -1);
  EXPECT_EQ(GetCommError(0, &status), CE_MODE);
  EXPECT_EQ(status.cbInQue, 0);
  EXPECT_EQ(FlushComm(0, 0), IE_NOPEN);
  EXPECT_EQ(EscapeCommFunction(0, CLRDTR), -1);
  DCB dcb{};
  EXPECT_EQ(GetCommState(0, &dcb), IE_NOPEN);
}

TEST_F(CommSimTest, DosdevicesFileSaysSimAndScriptsTheModem) {
  root_.WriteCom(5, "sim\ndial busy:1000\n");
  int id = OpenComm("COM5", 256, 256);
  ASSERT_EQ(id, 4) << LastOpenProblem();
  WriteComm(id, "ATE0D1\r", 7);
  // Takes the echo out of the way, or the wait below would return for it at once instead of for
  // BUSY.
  ReadAll(id);
  EXPECT_EQ(WaitForCommInput(id, 50000), 1);
  EXPECT_EQ(ReadAll(id), "\r\nBUSY\r\n");
  // The same modem stays behind the port after a close, settings and all.
  CloseComm(id);
  ASSERT_EQ(OpenComm("COM5", 256, 256), id);
  WriteComm(id, "AT\r", 3);
  clock_.Advance(100);
  // No echo comes before the OK, so the E0 sent before the close is still in force; a fresh modem
  // would echo AT first.
  EXPECT_EQ(ReadAll(id), "\r\nOK\r\n");
}

TEST_F(CommSimTest, EachOpenFollowsWhatTheEntrySaysNow) {
  root_.WriteCom(5, "sim\n");
  ASSERT_EQ(OpenComm("COM5", 256, 256), 4) << LastOpenProblem();
  CloseComm(4);
  root_.LinkCom(5, root_.DosDevices() + "/no-such-tty");
  EXPECT_EQ(OpenComm("COM5", 256, 256), IE_HARDWARE);
  EXPECT_NE(LastOpenProblem().find("no-such-tty"), std::string::npos) << LastOpenProblem();
  // Back to a simulated modem, with a script of its own this time.
  root_.WriteCom(5, "sim\ndial busy:10\n");
  int id = OpenComm("COM5", 256, 256);
  ASSERT_EQ(id, 4) << LastOpenProblem();
  WriteComm(id, "ATE0D1\r", 7);
  ReadAll(id);
  EXPECT_EQ(WaitForCommInput(id, 50000), 1);
  EXPECT_EQ(ReadAll(id), "\r\nBUSY\r\n");
}

TEST_F(CommSimTest, LinkToSimIsTheDefaultSimulatedModem) {
  root_.LinkCom(6, "sim");
  int id = OpenComm("COM6", 256, 256);
  ASSERT_EQ(id, 5) << LastOpenProblem();
  EXPECT_NE(SimModemOn(6), nullptr);
}

TEST_F(CommSimTest, BadSimFileFailsTheOpenWithItsReason) {
  root_.WriteCom(7, "sim\ndial maybe\n");
  EXPECT_EQ(OpenComm("COM7", 256, 256), IE_BADID);
  EXPECT_EQ(LastOpenProblem(), "COM7: simulated modem in " + root_.DosDevices() +
                                   "/com7: line 2: unknown outcome \"maybe\"");
}

TEST_F(CommSimTest, NewRootGetsTheDefaultLinksAndKeepsTheUsersChanges) {
  // Opened just for its side effect of creating the default links; the result is ignored because
  // it depends on the devices of the machine.
  OpenComm("COM1", 256, 256);
  char target[256] = {};
  ASSERT_GT(readlink((root_.DosDevices() + "/com1").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "/dev/ttyACM0");
  // readlink writes no terminator, so without this the shorter second target would read
  // /dev/ttyS0M0, ending in the tail of the first.
  std::fill(std::begin(target), std::end(target), 0);
  ASSERT_GT(readlink((root_.DosDevices() + "/com5").c_str(), target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "/dev/ttyS0");
  for (int port = 2; port <= 9; ++port)
    std::filesystem::remove(root_.DosDevices() + "/com" + std::to_string(port));
  std::filesystem::remove(root_.DosDevices() + "/com1");
  // Leaves com2 as the one COM entry, the state of a user who removed the rest on purpose; the
  // next open must not bring com1 back.
  root_.WriteCom(2, "sim\n");
  CloseComm(0);
  OpenComm("COM1", 256, 256);
  // symlink_status looks at the link itself; following it would report a recreated link to an
  // absent device as missing and hide the failure.
  EXPECT_FALSE(
      std::filesystem::exists(std::filesystem::symlink_status(root_.DosDevices() + "/com1")));
  EXPECT_EQ(OpenComm("COM1", 256, 256), IE_BADID);
  EXPECT_EQ(LastOpenProblem(), "COM1: not mapped (" + root_.DosDevices() + "/com1 does not exist)");
}

}  // namespace
}  // namespace zelp
