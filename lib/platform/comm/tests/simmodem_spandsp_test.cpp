// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The simulated modem playing the spandsp interpreter: the same answers iaxmodem gives on its pty
// (dialer/modem/tests/peer), so that tests on the virtual clock meet its quirks too.
#include <gtest/gtest.h>

#include "platform/comm/simmodem.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"

namespace zelp {
namespace {

// Sets up a modem in its spandsp manner on a virtual clock, so a second of waiting costs no real
// time. The clock is uninstalled in the destructor's body, before clock_ itself is destroyed.
class SpandspSimModemTest : public ::testing::Test {
 protected:
  SpandspSimModemTest() {
    SetClock(&clock_);
    modem_.SetInterpreter(SimInterpreter::Spandsp);
    modem_.SetDtr(true);
    // Echo goes off first so that later replies can be compared alone; Say also takes away this
    // command's own answer.
    Say("ATE0");
  }
  ~SpandspSimModemTest() override { SetClock(nullptr); }

  // Sends one command line and returns everything said within the next second.
  std::string Say(const std::string& line) {
    modem_.Receive(line + "\r");
    clock_.Advance(1000);
    return modem_.TakeOutput(100000);
  }

  VirtualClock clock_;
  SimModem modem_;
};

struct Exchange {
  const char* command;
  const char* reply;
};
// Each line as iaxmodem answered it.
constexpr Exchange kExchanges[] = {
    {"AT&D3", "\r\nERROR\r\n"},          {"AT&D2", "\r\nOK\r\n"},
    {"ATS11=55", "\r\nOK\r\n"},          {"ATS7=40", "\r\nOK\r\n"},
    {"ATS11=55S7=30", "\r\nOK\r\n"},     {"ATS7?", "\r\n040\r\n\r\nOK\r\n"},
    {"ATS7=45S11=55", "\r\nOK\r\n"},     {"ATS7?", "\r\n045\r\n\r\nOK\r\n"},
    {"ATS11=55S3?", "\r\nOK\r\n"},       {"ATQ0ES7=50S3?", "\r\n013\r\n\r\nOK\r\n"},
    {"ATS8?", "\r\n005\r\n\r\nOK\r\n"},  {"ATS6?", "\r\n001\r\n\r\nOK\r\n"},
    {"ATS10?", "\r\n000\r\n\r\nOK\r\n"}, {"ATS9?", "\r\nOK\r\n"},
    {"ATS300=1", "\r\nERROR\r\n"},       {"ATI", "\r\nspandsp\r\n\r\nOK\r\n"},
};

TEST_F(SpandspSimModemTest, AnswersLineByLineAsIaxmodemDid) {
  // One modem runs the whole table, so the order matters. S7 is set to 40, then "ATS11=55S7=30"
  // answers OK but drops what follows the unknown S11, and the next query still reads 040.
  for (const Exchange& e : kExchanges) EXPECT_EQ(Say(e.command), e.reply) << e.command;
}

TEST_F(SpandspSimModemTest, UnknownRegisterDropsTheDialAfterIt) {
  EXPECT_EQ(Say("ATS11=55DT5551234"), "\r\nOK\r\n");
  EXPECT_FALSE(modem_.Dialing());
  EXPECT_EQ(modem_.DialedNumber(), "");
}

TEST_F(SpandspSimModemTest, DialGoesOnThroughACarriageReturnAndEndsOnH) {
  // With a silent outcome nothing on the line ends the call, so a change in Dialing() comes from
  // the commands below.
  modem_.QueueDialOutcome(DialOutcome::Silence);
  Say("ATDT5551234");
  ASSERT_TRUE(modem_.Dialing());
  EXPECT_EQ(Say(""), "");
  EXPECT_TRUE(modem_.Dialing());
  EXPECT_EQ(Say("AT"), "\r\nOK\r\n");
  // A second dial is refused while the first goes on, yet a plain AT is answered OK.
  EXPECT_EQ(Say("ATDT5551234"), "\r\nERROR\r\n");
  EXPECT_TRUE(modem_.Dialing());
  EXPECT_EQ(Say("ATH"), "\r\nOK\r\n");
  EXPECT_FALSE(modem_.Dialing());
}

TEST_F(SpandspSimModemTest, ScriptLineChoosesTheInterpreter) {
  SimModem modem;
  std::string problem;
  EXPECT_TRUE(modem.Configure("sim\ninterpreter spandsp\n", problem)) << problem;
  // S8 reads 5 under this interpreter, which shows that the script line took effect.
  EXPECT_EQ(modem.SRegister(8), 5);
  EXPECT_FALSE(modem.Configure("sim\ninterpreter other\n", problem));
  EXPECT_EQ(problem, "line 2: interpreter takes hayes or spandsp");
}

}  // namespace
}  // namespace zelp
