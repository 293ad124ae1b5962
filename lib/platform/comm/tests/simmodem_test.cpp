// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/comm/simmodem.h"

#include <gtest/gtest.h>

#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"

namespace zelp {
namespace {

// Checks what the simulated modem says, at which millisecond, and what state it is left in. Each
// test writes command bytes with Receive, moves a virtual clock forward and reads what has come
// due, mostly through Listen, so timeouts of minutes pass without waiting. The fixture installs
// that clock globally before raising DTR and uninstalls it in its destructor, ahead of the clock
// member's own end. Tests that compare bare replies first send ATE0 and throw away its echo and
// answer.
class SimModemTest : public ::testing::Test {
 protected:
  SimModemTest() {
    SetClock(&clock_);
    modem_.SetDtr(true);
  }
  ~SimModemTest() override { SetClock(nullptr); }

  // Everything the modem says within the next `ms` milliseconds.
  std::string Listen(int64_t ms) {
    clock_.Advance(ms);
    return modem_.TakeOutput(100000);
  }

  VirtualClock clock_;
  SimModem modem_;
};

TEST_F(SimModemTest, EchoesAtOnceAndAnswersOkAfterTheReplyDelay) {
  modem_.SetReplyDelayMs(30);
  modem_.Receive("AT\r");
  EXPECT_EQ(modem_.TakeOutput(100), "AT\r");
  clock_.Advance(29);
  EXPECT_EQ(modem_.PendingBytes(), 0u);
  // The due time is a clock reading, not the 1 ms still to wait: the command came at 0 and the
  // delay is 30.
  EXPECT_EQ(modem_.NextOutputDue(), 30);
  EXPECT_EQ(Listen(1), "\r\nOK\r\n");
}

// V0 turns a result into a digit and a lone carriage return, so the refused ATX9 gives 4 where V1
// would say ERROR. Q1 silences results altogether.
TEST_F(SimModemTest, ResultFormsFollowVAndQ) {
  struct Case {
    const char* setup;
    const char* command;
    const char* reply;
  } cases[] = {
      {"ATE0\r", "AT\r", "\r\nOK\r\n"},       {"ATE0V0\r", "AT\r", "0\r"},
      {"ATE0V0\r", "ATX9\r", "4\r"},          {"ATE0Q1\r", "AT\r", ""},
      {"ATE0\r", "ATFOO\r", "\r\nERROR\r\n"}, {"ATE0\r", "ats7?\r", "\r\n050\r\n\r\nOK\r\n"},
  };
  for (const Case& c : cases) {
    // E, V and Q persist on a modem, so each case needs its own.
    SimModem fresh;
    fresh.SetDtr(true);
    fresh.Receive(c.setup);
    clock_.Advance(1000);
    // Drops the setup line's echo and answer, which would otherwise precede the reply under test.
    fresh.TakeOutput(1000);
    fresh.Receive(c.command);
    clock_.Advance(1000);
    EXPECT_EQ(fresh.TakeOutput(1000), c.reply) << c.setup << " then " << c.command;
  }
}

TEST_F(SimModemTest, InitStringSettingsAreKept) {
  modem_.Receive("ATQ0E&D3S11=55S7=50M1L3\r");
  // The line is still echoed in full, since echo was on while its characters arrived.
  EXPECT_EQ(Listen(100), "ATQ0E&D3S11=55S7=50M1L3\r\r\nOK\r\n");
  EXPECT_FALSE(modem_.EchoOn());  // "E" alone is E0
  EXPECT_EQ(modem_.DtrMode(), 3);
  EXPECT_EQ(modem_.SRegister(11), 55);
  EXPECT_EQ(modem_.SRegister(7), 50);
  EXPECT_EQ(modem_.Speaker(), 1);
  EXPECT_EQ(modem_.Volume(), 3);
  // 256 is refused with ERROR and must leave the earlier 50 in place.
  modem_.Receive("ATS7=256\r");
  EXPECT_EQ(Listen(100), "\r\nERROR\r\n");
  EXPECT_EQ(modem_.SRegister(7), 50);
}

TEST_F(SimModemTest, LinesWithoutAtAndLoneCarriageReturnsGetNoReply) {
  modem_.Receive("ATE0\r");
  Listen(100);
  modem_.Receive("\r");
  modem_.Receive("hello\r");
  EXPECT_EQ(Listen(10000), "");
  // Just the ATE0 is counted: neither the bare carriage return nor "hello" is recorded as a
  // command line.
  EXPECT_TRUE(modem_.CommandLines().size() == 1);
}

// Nothing runs until the carriage return, so the two writes join into one line. The hyphen is
// dropped from the number and costs no dialling time.
TEST_F(SimModemTest, DialSplitOverTwoWritesIsOneCommand) {
  modem_.QueueDialOutcome(DialOutcome::Busy);
  modem_.Receive("ATE0\r");
  Listen(100);
  modem_.Receive("ATM1L3DT");
  modem_.Receive("555-1234\r");
  EXPECT_TRUE(modem_.Dialing());
  EXPECT_EQ(modem_.DialedNumber(), "5551234");
  EXPECT_EQ(modem_.DialMode(), 'T');
  // Seven tone digits of 2 x S11 ms each, then three seconds of busy signal.
  int64_t due = 7 * 2 * 95 + 3000 + 20;
  // 7 * 190 = 1330 ms of tones, 3000 of busy signal and the 20 ms reply delay make 4350; at 4349
  // the modem must still be silent.
  clock_.Advance(due - 1);
  EXPECT_EQ(modem_.PendingBytes(), 0u);
  EXPECT_EQ(Listen(1), "\r\nBUSY\r\n");
  EXPECT_FALSE(modem_.Dialing());
}

TEST_F(SimModemTest, OutcomesAreTakenInOrderAndTheLastStays) {
  modem_.QueueDialOutcome(DialOutcome::Busy, 100);
  modem_.QueueDialOutcome(DialOutcome::NoDialtone, 200);
  modem_.Receive("ATE0\r");
  Listen(100);
  const char* expected[] = {"\r\nBUSY\r\n", "\r\nNO DIALTONE\r\n", "\r\nNO DIALTONE\r\n"};
  // Three dials meet two queued outcomes, so the third repeats NO DIALTONE.
  for (const char* reply : expected) {
    modem_.Receive("ATDP1\r");
    EXPECT_EQ(modem_.DialMode(), 'P');
    EXPECT_EQ(Listen(1000), reply);
  }
}

// With no outcome queued a dial goes unanswered. ATD has no digits to add time, so the result is
// due at 30000 + 20 ms.
TEST_F(SimModemTest, UnansweredDialEndsInNoCarrierAfterS7Seconds) {
  modem_.Receive("ATE0S7=30\r");
  Listen(100);
  modem_.Receive("ATD\r");
  clock_.Advance(30000 + 19);
  EXPECT_EQ(modem_.PendingBytes(), 0u);
  EXPECT_EQ(Listen(1), "\r\nNO CARRIER\r\n");
}

TEST_F(SimModemTest, AnyCharacterAbandonsTheDial) {
  modem_.QueueDialOutcome(DialOutcome::Busy);
  modem_.Receive("ATE0DT5551234\r");
  // At 500 ms the seven digits are still being dialled, and this also discards the echo and any
  // output so far.
  Listen(500);
  modem_.Receive("\r");
  EXPECT_FALSE(modem_.Dialing());
  EXPECT_EQ(Listen(60000), "\r\nNO CARRIER\r\n");  // and never the BUSY
}

// Garbage is sent as a framed line but leaves the modem dialling, and the waits of 100 and 1000
// seconds outlast S7's 50, so that timeout does not end these dials.
TEST_F(SimModemTest, SilentAndGarbageOutcomesNeverGiveAResult) {
  modem_.QueueDialOutcome(DialOutcome::Garbage, 1000);
  modem_.QueueDialOutcome(DialOutcome::Silence);
  modem_.SetGarbage("CONNECT 14400");
  modem_.Receive("ATE0\r");
  Listen(100);
  modem_.Receive("ATD5\r");
  EXPECT_EQ(Listen(100000), "\r\nCONNECT 14400\r\n");
  EXPECT_TRUE(modem_.Dialing());
  modem_.Receive("\r");
  EXPECT_EQ(Listen(100), "\r\nNO CARRIER\r\n");
  modem_.Receive("ATD5\r");
  EXPECT_EQ(Listen(1000000), "");
  EXPECT_TRUE(modem_.Dialing());
}

// Walks through three modes: &D2 hangs up without a result and keeps settings such as E0, &D3
// resets the modem, and &D0 lets the dial go on.
TEST_F(SimModemTest, DtrDropFollowsAmpersandD) {
  modem_.Receive("ATE0&D2\r");
  Listen(100);
  modem_.Receive("ATDT5\r");
  modem_.SetDtr(false);
  EXPECT_FALSE(modem_.Dialing());
  EXPECT_EQ(Listen(100000), "");
  modem_.Receive("AT\r");  // DTR low: commands are not taken
  EXPECT_EQ(Listen(100), "");
  modem_.SetDtr(true);
  modem_.Receive("AT&D3\r");
  EXPECT_EQ(Listen(100), "\r\nOK\r\n");
  int resets = modem_.Resets();
  modem_.SetDtr(false);
  EXPECT_EQ(modem_.Resets(), resets + 1);
  EXPECT_TRUE(modem_.EchoOn());  // back to the factory settings
  modem_.SetDtr(true);
  modem_.Receive("AT&D0\r");
  Listen(100);
  modem_.Receive("ATD5\r");
  modem_.SetDtr(false);
  EXPECT_TRUE(modem_.Dialing());
}

// "AT" matches the whole line regardless of case, so ATE0 falls to "*". Its scripted ERROR
// replaces the command's effect, which is why echo stays on.
TEST_F(SimModemTest, ScriptedCommandsAnswerInsteadOfActing) {
  modem_.ScriptCommand("AT", "OK");
  modem_.ScriptCommand("*", "ERROR");
  modem_.Receive("ATE0\r");
  EXPECT_EQ(Listen(100), "ATE0\r\r\nERROR\r\n");
  EXPECT_TRUE(modem_.EchoOn());
  modem_.Receive("at\r");
  EXPECT_EQ(Listen(100), "at\r\r\nOK\r\n");
}

TEST_F(SimModemTest, ModemThatIsOffSaysNothing) {
  modem_.SetResponding(false);
  modem_.Receive("AT\r");
  EXPECT_EQ(Listen(100000), "");
  // The bytes are still logged, although they get neither echo nor answer.
  EXPECT_EQ(modem_.Received(), "AT\r");
}

TEST_F(SimModemTest, DialWithSemicolonReturnsToCommandsWithOk) {
  modem_.QueueDialOutcome(DialOutcome::Busy);
  modem_.Receive("ATE0\r");
  Listen(100);
  modem_.Receive("ATDT12;\r");
  // Two digits take 380 ms and the reply delay 20, so OK is due at 400; the queued Busy is not
  // reported.
  EXPECT_EQ(Listen(2 * 2 * 95 + 20), "\r\nOK\r\n");
  EXPECT_FALSE(modem_.Dialing());
}

TEST_F(SimModemTest, ScriptFileSetsOutcomesDelaysAndReplies) {
  std::string problem;
  ASSERT_TRUE(modem_.Configure("sim\n# a busy line, then nobody home\n"
                               "dial busy:500, nocarrier:700\nreply-delay = 5\n"
                               "reply ATI3 MODEL 9\n",
                               problem))
      << problem;
  modem_.Receive("ATE0\r");
  EXPECT_EQ(Listen(5), "ATE0\r\r\nOK\r\n");
  modem_.Receive("ATI3\r");
  EXPECT_EQ(Listen(5), "\r\nMODEL 9\r\n");
  modem_.Receive("ATD1\r");
  // A delay given with the outcome stands in for the dialling time: 500 + 5 ms of reply delay,
  // with nothing added for the digit.
  EXPECT_EQ(Listen(505), "\r\nBUSY\r\n");
  modem_.Receive("ATD1\r");
  EXPECT_EQ(Listen(705), "\r\nNO CARRIER\r\n");
}

TEST_F(SimModemTest, BadScriptFilesSayWhatIsWrong) {
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {{"", "the first line must say \"sim\""},
               {"modem\n", "the first line must say \"sim\""},
               {"sim\ndial sometimes\n", "line 2: unknown outcome \"sometimes\""},
               {"sim\n\ndial busy:x\n", "line 3: bad delay in \"busy:x\""},
               {"sim\nvolume 11\n", "line 2: unknown setting \"volume\""}};
  for (const Case& c : cases) {
    SimModem fresh;
    std::string problem;
    EXPECT_FALSE(fresh.Configure(c.text, problem)) << c.text;
    EXPECT_EQ(problem, c.problem);
  }
}

TEST_F(SimModemTest, TransmittedBytesArriveInTimeOrder) {
  modem_.Transmit("late", 300);
  modem_.Transmit("RING\r\n", 100);
  // Output is ordered by due time, not by call: the second text comes at 100 ms, the first at 300.
  EXPECT_EQ(Listen(100), "RING\r\n");
  EXPECT_EQ(Listen(199), "");
  EXPECT_EQ(Listen(1), "late");
}

}  // namespace
}  // namespace zelp
