// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// MModem against input it cannot trust: dial strings and commands handed in from outside, and
// devices that vanish, are held by someone else, babble or never end a line. What is checked is
// what reaches the modem, the result, the time the wait took and the trace it left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "dialer/modem/mmodem.h"
#include "modemfixture.h"
#include "platform/testing/ptymodem.h"

namespace zelp {
namespace {

using Strings = std::vector<std::string>;

class MModemBadInputTest : public ModemFixture {
 protected:
  MModemBadInputTest() { modem.SetTracing(true); }
  MModem modem{1, 2400};
};

TEST_F(MModemBadInputTest, ControlCharactersInADialStringNeverStartASecondCommand) {
  struct Case {
    const char* dialString;
    const char* received;
  } cases[] = {
      {"555-1234\r\nATH1", "\rATDT555-1234ATH1\r"},
      {"555-1234\r", "\rATDT555-1234\r"},
      {"\n555\t-12\x1b"
       "34\x7f",
       "\rATDT555-1234\r"},
      {"9,555 (DIAL)#*", "\rATDT9,555 (DIAL)#*\r"},  // printable text goes unchanged
      {"\xe9"
       "555",
       "\rATDT\xe9"
       "555\r"},  // so do bytes above DEL
  };
  modem_->SetResponding(false);
  for (const Case& c : cases) {
    MModem m(1, 2400);
    const size_t before = modem_->Received().size();
    EXPECT_EQ(m.Dial(c.dialString), 1);
    EXPECT_EQ(modem_->Received().substr(before), c.received);
  }
}

TEST_F(MModemBadInputTest, DialModemSeesOneDialCommandWhateverTheStringHolds) {
  EXPECT_EQ(modem.Dial("5551234\rATZ\rATDT9001234"), 1);
  ASSERT_EQ(modem_->CommandLines().size(), 1u);
  EXPECT_EQ(modem_->CommandLines()[0].find('\r'), std::string::npos);
}

TEST_F(MModemBadInputTest, DialStringOfOnlyControlCharactersSendsNothing) {
  EXPECT_EQ(modem.Dial("\r\n\x7f"), 0);
  EXPECT_EQ(modem_->Received(), "");
}

TEST_F(MModemBadInputTest, ControlCharactersInCommandAndDialPrefixAreDropped) {
  modem_->ScriptCommand("*", "OK");
  EXPECT_EQ(modem.SendCommand("Z\r\nATH1"), 0);
  EXPECT_EQ(modem_->Received(), "ATZATH1\r");
  EXPECT_EQ(modem_->CommandLines().size(), 1u);

  modem_->SetResponding(false);
  modem.SetDialPrefix("ATQ0\rE&D3");
  EXPECT_EQ(modem.Dial("5"), 1);
  EXPECT_EQ(modem_->Received().substr(8), "\rATQ0E&D3DT5\r");
}

TEST_F(MModemBadInputTest, DialStringStillCutAt256AfterControlCharactersGo) {
  modem_->SetResponding(false);
  const std::string longest(256, '5');
  EXPECT_EQ(modem.Dial((longest + "\r\n").c_str()), 1);
  EXPECT_EQ(modem.Dial((longest + "6").c_str()), 0);
  EXPECT_EQ(Lines(modem.TraceLines()).back(), "WriteBuffer overflow");
}

TEST_F(MModemBadInputTest, PortHeldByAnotherOwnerFailsWithoutSendingAnything) {
  ASSERT_EQ(modem.Open(), 1);
  MModem second(1, 2400);
  second.SetTracing(true);
  EXPECT_EQ(second.SendCommand("Z"), -2);
  EXPECT_EQ(second.Dial("5551234"), 0);
  EXPECT_EQ(second.WaitForResult(), -2);
  EXPECT_EQ(Lines(second.TraceLines()).front(), "OpenComm failed");
  EXPECT_EQ(modem_->Received(), "");
}

TEST_F(MModemBadInputTest, EndlessUnknownLinesEndTheWaitAfterTenReplyTimeOuts) {
  modem_->SetResponding(false);
  for (int i = 0; i < 600; ++i) modem_->Transmit("CONNECT 14400\r\n", i * 100);
  EXPECT_EQ(modem.WaitForResult(), -1);
  const int64_t longest = MModem::kLongestWaitInReplyTimeouts * 2000;
  // Tick edges fall anywhere in a millisecond count: allow one line either way.
  EXPECT_GE(clock_.MonotonicMs(), longest - 100);
  EXPECT_LE(clock_.MonotonicMs(), longest + 155);
  // One trace line per line read: the trace grows with the wait, not without end.
  EXPECT_LE(modem.TraceLines().GetCount(), longest / 100 + 10);
  modem.SetTracing(false);  // saving hundreds of trace lines is not what this test is about

  modem.SetReplyTimeout(500);
  const int64_t start = clock_.MonotonicMs();
  EXPECT_EQ(modem.WaitForResult(), -1);
  EXPECT_LE(clock_.MonotonicMs() - start, MModem::kLongestWaitInReplyTimeouts * 500 + 155);
}

// A device that floods: once more text came than any modem reply holds, the wait gives up at
// once instead of reading on for ten reply time-outs; AutoConfig passes such a port over.
TEST_F(MModemBadInputTest, FloodOfUnknownLinesEndsTheWaitOnceLongerThanAnyReply) {
  modem_->SetResponding(false);
  std::string burst;
  while (burst.size() < 1024) burst += "~#@ noise from a chatty device ~#@\r\n";
  for (int ms = 0; ms < 60000; ms += 20) modem_->Transmit(burst, ms);  // 50 KiB a second
  EXPECT_EQ(modem.WaitForResult(), -1);
  EXPECT_LT(clock_.MonotonicMs(), 200);
  EXPECT_LE(modem.TraceLines().GetCount(), int(MModem::kLongestReplyChars / 36 + 10));
  modem.Close();
  const int64_t start = clock_.MonotonicMs();
  EXPECT_EQ(DeriveInitString(1, 2400, MString("50"), false, false), "Q0E&D3");
  EXPECT_LT(clock_.MonotonicMs() - start, 1000);
}

TEST_F(MModemBadInputTest, TextWithoutLineFeedsComesInPiecesAndTimesOut) {
  modem_->SetResponding(false);
  modem_->Transmit(std::string(1000, 'x'));
  EXPECT_EQ(modem.WaitForResult(), -1);
  Strings reads;
  for (const std::string& line : Lines(modem.TraceLines()))
    if (line.rfind("ReadLine=", 0) == 0) reads.push_back(line);
  ASSERT_EQ(reads.size(), 4u);
  EXPECT_EQ(reads[0], "ReadLine=\"" + std::string(255, 'x') + "\"");
  EXPECT_EQ(reads[3], "ReadLine=\"" + std::string(1000 - 3 * 255, 'x') + "\"");
  // The last piece ends after 500 ms of silence, the reply time-out runs from then.
  EXPECT_GT(clock_.MonotonicMs(), 500 + 2000);
  EXPECT_LE(clock_.MonotonicMs(), 500 + 55 + 2055);
}

TEST_F(MModemBadInputTest, ResultWithoutLineFeedCountsAfterTheSilence) {
  modem_->SetResponding(false);
  modem_->Transmit("\r\nBUSY");
  EXPECT_EQ(modem.WaitForResult(), 7);
  EXPECT_GT(clock_.MonotonicMs(), 500);
  EXPECT_LE(clock_.MonotonicMs(), 555);
}

TEST_F(MModemBadInputTest, BinaryNoiseIsSkippedLikeAnyUnknownLine) {
  modem_->SetResponding(false);
  modem_->Transmit(std::string("\0\xff\x7f~OK\r\n\x01\x02\x03\r\nOK\r\n", 17));
  EXPECT_EQ(modem.WaitForResult(), 0);
  EXPECT_EQ(clock_.MonotonicMs(), 0);
}

// A modem on a pseudo-terminal whose other end goes away: a USB modem pulled out, a network
// modem whose connection drops.
class MModemLostDeviceTest : public ModemFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.Ok());
    pty_.LinkAs(2);
    modem.SetTracing(true);
    ASSERT_EQ(modem.Open(), 1);
    pty_.CloseSlave();
  }
  void TearDown() override {
    modem.Close();
    pty_.CloseMaster();
  }
  void Vanish() { pty_.CloseMaster(); }

  testing::PtyModem pty_;
  MModem modem{2, 9600};
};

TEST_F(MModemLostDeviceTest, WaitOnAVanishedDeviceTakesTheReplyTimeOutAndReportsNoResult) {
  Vanish();
  const uint32_t start = ReadTickCount();
  EXPECT_EQ(modem.WaitForResult(), -1);
  EXPECT_EQ(TicksSince(start), 37u);
}

TEST_F(MModemLostDeviceTest, CommandToAVanishedDeviceIsNotWritten) {
  Vanish();
  EXPECT_EQ(modem.SendCommand("Z"), -3);
  EXPECT_EQ(modem.Dial("5551234"), 0);
  Strings failures;
  for (const std::string& line : Lines(modem.TraceLines()))
    if (line.rfind("WriteBuffer failure ", 0) == 0 || line.rfind("WriteByte failure ", 0) == 0)
      failures.push_back(line);
  EXPECT_EQ(failures.size(), 2u);
}

TEST_F(MModemLostDeviceTest, DeviceVanishingAfterAPartialReplyGivesNoResult) {
  ASSERT_EQ(write(pty_.Master(), "\r\nBU", 4), 4);
  Vanish();
  const uint32_t start = ReadTickCount();
  EXPECT_EQ(modem.WaitForResult(), -1);
  EXPECT_LE(TicksSince(start), 37u + 10u);  // whatever was left to read, then the time-out
}

}  // namespace
}  // namespace zelp
