// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/mmodem.h"

#include <gtest/gtest.h>

#include "modemfixture.h"

namespace zelp {
namespace {

// Drives MModem on the simulated modem and the virtual clock, and checks the bytes sent, the
// result returned and the time the wait took. A test first scripts the modem through modem_,
// because SendCommand and WaitForResult read the replies before they return; it then looks at
// Received() and the clock. Constructing MModem does not open COM1. That leaves the port free for
// the tests that make their own MModem or call DeriveInitString with a port number.
class MModemTest : public ModemFixture {
 protected:
  MModem modem{1, 2400};
};

// The whole line must match: "No Dialtone" gives 6 once upper-cased, but a space before or after
// OK gives -1. Digits count only when they are a known code, so "28" is a result and "11" is not.
TEST(ResultCodes, LinesMatchWholeWordsOrDigitsAfterUpperCasing) {
  struct Case {
    const char* line;
    int code;
  } cases[] = {{"OK", 0},
               {"ok", 0},
               {"0", 0},
               {"7", 7},
               {"BUSY", 7},
               {"No Dialtone", 6},
               {"CONNECT 4800", 12},
               {"CONNECT 9600", 13},
               {"CARRIER 9600", 50},
               {"28", 28},
               {"OK ", -1},
               {" OK", -1},
               {"CONNECT 14400", -1},
               {"ATQ0", -1},
               {"", -1},
               {"11", -1}};
  for (const Case& c : cases) EXPECT_EQ(ResultCodeOf(c.line), c.code) << c.line;
}

// Upper or lower case AT is recognised and sent as it came. A lone "A" is no prefix and becomes
// ATA; null and empty both send a bare AT.
TEST_F(MModemTest, CommandGetsAtInFrontUnlessItHasIt) {
  struct Case {
    const char* command;
    const char* sent;
  } cases[] = {{"ATZ", "ATZ\r"}, {"atz", "atz\r"}, {"Z", "ATZ\r"},
               {"A", "ATA\r"},   {"", "AT\r"},     {nullptr, "AT\r"}};
  modem_->ScriptCommand("*", "OK");
  for (const Case& c : cases) {
    // Received() keeps growing through the test, so each case looks only at what came after this
    // point.
    size_t before = modem_->Received().size();
    EXPECT_EQ(modem.SendCommand(c.command), 0) << c.sent;
    EXPECT_EQ(modem_->Received().substr(before), c.sent);
  }
}

TEST_F(MModemTest, EchoAndUnknownLinesAreSkipped) {
  // Neither the echo nor this scripted reply is a result, so the wait goes on to the OK at 1000
  // ms, inside the 2000 ms time-out.
  modem_->ScriptCommand("ATQ0", "CONNECT 14400");
  modem_->Transmit("\r\nOK\r\n", 1000);  // a real result a second later
  EXPECT_EQ(modem.SendCommand("Q0"), 0);
  EXPECT_EQ(clock_.MonotonicMs(), 1000);
}

TEST_F(MModemTest, NumericRepliesCountLikeWords) {
  EXPECT_EQ(modem.SendCommand("E0"), 0);  // with echo, "ATV0\r" and "0\r" would run together
  EXPECT_EQ(modem.SendCommand("V0"), 0);
  // SendCommand waits for the outcome of the dial, which now comes as digits and gives the same 7
  // as BUSY.
  modem_->QueueDialOutcome(DialOutcome::Busy, 100);
  EXPECT_EQ(modem.SendCommand("DT5"), 7);
}

TEST_F(MModemTest, NoReplyTimesOutAfterTheReplyTimeOutInTicks) {
  modem_->SetResponding(false);
  uint32_t start = ReadTickCount();
  EXPECT_EQ(modem.SendCommand(""), -1);
  // 37 ticks of 55 ms are the first to exceed 2000 ms.
  EXPECT_EQ(TicksSince(start), 37u);
  modem.SetReplyTimeout(500);
  start = ReadTickCount();
  EXPECT_EQ(modem.WaitForResult(), -1);
  // Nine ticks make 495 ms, still within 500; the tenth brings 550.
  EXPECT_EQ(TicksSince(start), 10u);
}

TEST_F(MModemTest, UnrecognisedLinesKeepTheWaitGoing) {
  modem_->SetResponding(false);
  // The lines come 1500 ms apart, less than the 2000 ms time-out, so each one restarts the wait
  // before it runs out.
  for (int i = 1; i <= 5; ++i) modem_->Transmit("\r\nCONNECT 14400\r\n", i * 1500);
  EXPECT_EQ(modem.WaitForResult(), -1);
  // The last line came at 7.5 s (and ended at once); the time-out ran from then.
  EXPECT_GE(clock_.MonotonicMs(), 7500 + 2000);
  EXPECT_LE(clock_.MonotonicMs(), 7500 + 2055);
}

TEST_F(MModemTest, PortThatCannotOpenGivesMinusTwoAndUnwrittenCommandMinusThree) {
  MModem none(0, 2400);
  EXPECT_EQ(none.SendCommand("Z"), -2);
  EXPECT_EQ(none.WaitForResult(), -2);
  // The port opens here, so the failure comes from the write: 300 characters exceed the 256 one
  // write takes.
  std::string tooLong(300, 'S');
  EXPECT_EQ(modem.SendCommand(tooLong.c_str()), -3);
}

TEST_F(MModemTest, DialSendsCarriageReturnThenPrefixOptionsAndNumber) {
  modem.SetDialPrefix("ATQ0E&D3S11=55S7=50");
  modem.SetSpeakerMode(1);
  modem.SetVolume(3);
  EXPECT_EQ(modem.Dial("555-1234"), 1);
  EXPECT_EQ(modem_->Received(), "\rATQ0E&D3S11=55S7=50M1L3DT555-1234\r");
  EXPECT_TRUE(modem_->Dialing());
  // The hyphen goes out to the modem, which leaves it out of the number it dials.
  EXPECT_EQ(modem_->DialedNumber(), "5551234");
}

// Mode 1 sends M1 with a volume, where 0 counts as 2; mode 2 sends M0 and mode 0 nothing, both
// without a volume.
TEST_F(MModemTest, SpeakerVolumeAndPulseShapeTheDialCommand) {
  struct Case {
    int16_t speaker, volume;
    bool tone;
    const char* command;
  } cases[] = {{1, 2, true, "ATM1L2DT"}, {1, 0, true, "ATM1L2DT"}, {1, 1, true, "ATM1L1DT"},
               {2, 3, true, "ATM0DT"},   {0, 3, true, "ATDT"},     {0, 3, false, "ATDP"}};
  modem_->SetResponding(false);
  for (const Case& c : cases) {
    // A new MModem for each case starts from default settings, and the previous one has let go of
    // COM1 by then.
    MModem m(1, 2400);
    m.SetSpeakerMode(c.speaker);
    m.SetVolume(c.volume);
    m.SetToneDialing(c.tone);
    size_t before = modem_->Received().size();
    EXPECT_EQ(m.Dial("1"), 1);
    EXPECT_EQ(modem_->Received().substr(before), std::string("\r") + c.command + "1\r");
  }
}

TEST_F(MModemTest, EmptyDialStringSendsNothing) {
  EXPECT_EQ(modem.Dial(""), 0);
  EXPECT_EQ(modem.Dial(nullptr), 0);
  EXPECT_EQ(modem_->Received(), "");
  // An empty number is turned down before the port is opened.
  EXPECT_EQ(modem.IsOpen(), 0);
}

TEST_F(MModemTest, DialStringOver256CharactersFailsTheDial) {
  std::string number(257, '5');
  EXPECT_EQ(modem.Dial(number.c_str()), 0);
  // Looks for the number rather than for silence, since the lone carriage return goes out before
  // the dial fails.
  EXPECT_EQ(modem_->Received().find(number), std::string::npos);
}

// The dial command goes out whole or not at all: a prefix left without its carriage return
// would spoil the modem's next command.
TEST_F(MModemTest, DialCommandTooLongForOneWriteLeavesNothingInTheModem) {
  modem.SetDialPrefix("ATQ0E&D3");
  struct Case {
    size_t digits;
    int result;
  } cases[] = {{300, 0}, {257, 0}, {256, 1}, {20, 1}};  // each write takes up to 256
  for (const Case& c : cases) {
    const size_t before = modem_->Received().size();
    const std::string number(c.digits, '5');
    EXPECT_EQ(modem.Dial(number.c_str()), c.result) << c.digits;
    const std::string sent = modem_->Received().substr(before);
    // The 256 limit applies to the number alone: with prefix, DT and carriage return that command
    // is 267 characters and still goes out.
    EXPECT_EQ(sent, c.result ? "\rATQ0E&D3DT" + number + "\r" : "\r") << c.digits;
    modem_->Receive("\r");  // ends a dial that went out, as a hang-up does
  }
}

TEST_F(MModemTest, InitStringHoldsTheCommandsTheModemTakes) {
  EXPECT_EQ(DeriveInitString(1, 2400, MString("50"), false, false), "Q0E&D3S11=55S7=50");
  // Each option is probed by itself, and those answered OK are joined without their AT; the plain
  // AT only shows that a modem is there.
  std::vector<std::string> probes(modem_->CommandLines().end() - 6, modem_->CommandLines().end());
  EXPECT_EQ(probes,
            (std::vector<std::string>{"AT", "ATQ0", "ATE", "AT&D3", "ATS11=55", "ATS7=50"}));
}

TEST_F(MModemTest, InitStringFallsBackToE0AndSkipsAnEmptyTimeOut) {
  modem_->ScriptCommand("ATE", "ERROR");
  EXPECT_EQ(DeriveInitString(1, 2400, MString(""), false, false), "Q0E0&D3S11=55");
}

TEST_F(MModemTest, ModemThatDoesNotAnswerGetsTheBasicInitString) {
  modem_->SetResponding(false);
  EXPECT_EQ(DeriveInitString(1, 2400, MString("50"), false, false), "Q0E&D3");
  // One unanswered AT ends the probing. Port 0, which cannot open, gives the same basic string.
  EXPECT_EQ(modem_->Received(), "AT\r");
  EXPECT_EQ(DeriveInitString(0, 2400, MString("50"), false, false), "Q0E&D3");
}

TEST_F(MModemTest, ModemThatRefusesEverythingButAtGetsAnEmptyInitString) {
  // The exact entry wins over "*", so the modem counts as present and the result is empty, not the
  // basic string.
  modem_->ScriptCommand("AT", "OK");
  modem_->ScriptCommand("*", "ERROR");
  EXPECT_EQ(DeriveInitString(1, 2400, MString("50"), false, false), "");
}

TEST_F(MModemTest, MClassRecordsChainToTheDriver) {
  EXPECT_TRUE(modem.IsKindOf(MZelpComm::classMZelpComm));
  EXPECT_STREQ(modem.GetClass().name, "MModem");
}

}  // namespace
}  // namespace zelp
