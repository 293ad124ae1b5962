// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/mzelpcomm.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "modemfixture.h"
#include "platform/dospath.h"
#include "platform/profile.h"
#include "platform/testing/ptymodem.h"

namespace zelp {
namespace {

using Strings = std::vector<std::string>;

// Runs MZelpComm against the fixture's scripted modem and simulated clock, judging each operation
// by its return value, the bytes the modem received and the lines added to the trace. comm_ sits
// on COM1 with tracing on from construction, so even its first open is traced. A test either calls
// Open() itself and sees the whole trace, or calls OpenQuietly(), which moves mark_ past the
// opening lines so that NewLines() starts at the test's own. Tests of other ports, rates or the
// trace saved at destruction build their own MZelpComm, often in an inner scope that ends it
// early.
class MZelpCommTest : public ModemFixture {
 protected:
  MZelpCommTest() { comm_.SetTracing(true); }

  // The port open and the modem quiet; NewLines() then gives the test's own trace lines.
  void OpenQuietly() {
    ASSERT_EQ(comm_.Open(), 1);
    // Silenced once the port is open, so that the input queue holds just what the test transmits
    // and no replies to its writes.
    modem_->SetResponding(false);
    mark_ = comm_.TraceLines().GetCount();
  }
  Strings NewLines() const {
    Strings all = Lines(comm_.TraceLines());
    // mark_ is 0 until OpenQuietly() sets it, so without that call this is the trace from its
    // first line.
    return Strings(all.begin() + mark_, all.end());
  }

  MZelpComm comm_{1, 9600};
  int mark_ = 0;
};

TEST_F(MZelpCommTest, OpenTracesPortAndIdAndSetsUpHardwareHandshake) {
  EXPECT_EQ(comm_.Open(), 1);
  EXPECT_EQ(NewLines(), Strings{"Comm port opened:1 id:0"});
  const DCB& s = comm_.PortState();
  EXPECT_EQ(s.BaudRate, CBR_9600);
  EXPECT_EQ(s.ByteSize, 8);
  EXPECT_EQ(s.CtsTimeout, 30);
  // Output waits on CTS and DSR while DTR and RTS signal for input; the next line checks that
  // XON/XOFF is off, even though XonLim is filled in.
  EXPECT_TRUE(s.fBinary && s.fOutxCtsFlow && s.fOutxDsrFlow && s.fDtrflow && s.fRtsflow);
  EXPECT_FALSE(s.fOutX || s.fInX || s.fDtrDisable || s.fRtsDisable);
  EXPECT_EQ(s.XonLim, 100);
  // The refused second open returns 0 but leaves the first one in force, as IsOpen() shows below.
  EXPECT_EQ(comm_.Open(), 0);
  EXPECT_EQ(NewLines().back(), "Attempt to reopen comm port");
  EXPECT_EQ(comm_.IsOpen(), 1);
}

TEST_F(MZelpCommTest, UnlistedRateIs2400FieldByFieldButGoesUnchangedIntoTheBuildString) {
  MZelpComm fieldByField(1, 7200);
  fieldByField.Open();
  EXPECT_EQ(fieldByField.PortState().BaudRate, CBR_2400);
  // Gives COM1 back before the second object opens the same port.
  fieldByField.Close();
  MZelpComm built(1, 7200);
  built.SetTracing(true);
  built.SetBuildString(true);
  built.Open();
  EXPECT_EQ(Lines(built.TraceLines()),
            (Strings{"Comm port opened:1 id:0", "BuildDCB COM1:7200,n,8,1"}));
  EXPECT_EQ(built.PortState().BaudRate, 7200);
  // The build string names rate, parity, data bits and stop bits only, so the handshake set field
  // by field is absent on this path.
  EXPECT_FALSE(built.PortState().fOutxCtsFlow);
}

TEST_F(MZelpCommTest, PortZeroFailsEveryOperationThatNeedsThePort) {
  MZelpComm none(0, 2400);
  none.SetTracing(true);
  char byte = 0, line[16];
  struct Case {
    const char* name;
    std::function<int()> call;
    const char* extra;  // the operation's own trace after the open's
  } cases[] = {
      {"Open", [&] { return none.Open(); }, nullptr},
      {"WriteBuffer", [&] { return none.WriteBuffer("AT", 2); },
       "WriteBuffer::Attempt to write to unopened comm port"},
      {"WriteByte", [&] { return none.WriteByte('A'); },
       "WriteByte::Attempt to write to unopened comm port"},
      {"ReadByte", [&] { return none.ReadByte(&byte); },
       "ReadByte::Attempt to read from unopened comm port"},
      {"ReadLine", [&] { return none.ReadLine(line, sizeof line); }, nullptr},
      {"InputQueueEmpty", [&] { return none.InputQueueEmpty(); }, nullptr},
      {"FlushInput", [&] { return none.FlushInput(); }, nullptr},
      {"DropLine", [&] { return none.DropLine(); }, nullptr},
  };
  for (const Case& c : cases) {
    // The trace of this one object grows from case to case, so each case compares only what lies
    // beyond its own mark.
    int mark = none.TraceLines().GetCount();
    // Every operation tries to open the closed port first, hence the same "Invalid port id" line
    // each time. For InputQueueEmpty this 0 is also the answer for a queue that holds bytes, so
    // the return value alone does not tell failure from waiting input.
    EXPECT_EQ(c.call(), 0) << c.name;
    Strings expected{"Invalid port id: 0"};
    if (c.extra) expected.push_back(c.extra);
    Strings all = Lines(none.TraceLines());
    EXPECT_EQ(Strings(all.begin() + mark, all.end()), expected) << c.name;
  }
}

TEST_F(MZelpCommTest, FailedOpenSaysWhyAfterOpenCommFailed) {
  // The COM link exists but leads to no device, so the port id is valid and the failure comes from
  // the device itself.
  root_.LinkCom(4, "/dev/ttyZELPNONE4");
  MZelpComm missing(4, 2400);
  missing.SetTracing(true);
  EXPECT_EQ(missing.Open(), 0);
  EXPECT_EQ(Lines(missing.TraceLines()),
            (Strings{"OpenComm failed",
                     "COM4 (/dev/ttyZELPNONE4): no such device (is the modem plugged in?)"}));
}

TEST_F(MZelpCommTest, WritesUpTo256BytesAndRefusesMore) {
  OpenQuietly();
  std::string block(256, 'x');
  EXPECT_EQ(comm_.WriteBuffer(block.data(), 256), 1);
  EXPECT_EQ(NewLines(), Strings{"WriteBuffer=\"" + block + "\""});
  // An oversized block is refused whole, not cut to 256: the modem's received bytes below are
  // still the first block alone.
  EXPECT_EQ(comm_.WriteBuffer((block + "y").data(), 257), 0);
  EXPECT_EQ(NewLines().back(), "WriteBuffer overflow");
  EXPECT_EQ(modem_->Received(), block);
  // A length of zero counts as success, not as a failed write.
  EXPECT_EQ(comm_.WriteBuffer("", 0), 1);
}

TEST_F(MZelpCommTest, WriteLineOfNothingSendsOneCarriageReturn) {
  OpenQuietly();
  EXPECT_EQ(comm_.WriteLine(""), 1);
  EXPECT_EQ(modem_->Received(), "\r");
  // The empty line goes out through WriteByte, so the trace has one entry for the carriage return
  // and none for an empty buffer.
  EXPECT_EQ(NewLines(), Strings{"WriteByte=0x000D \r"});
  EXPECT_EQ(comm_.WriteLine("ATZ"), 1);
  // Received() accumulates over the test, so the first carriage return still stands before "ATZ".
  EXPECT_EQ(modem_->Received(), "\rATZ\r");
}

TEST_F(MZelpCommTest, ReplyLineDropsCarriageReturnsAndEndsAtLineFeed) {
  OpenQuietly();
  modem_->Transmit("O\rK\r\nnext");
  char line[256];
  // The 2 counts the characters kept: both carriage returns are dropped, the line feed ends the
  // line, and "next" behind it stays out of the result.
  EXPECT_EQ(comm_.ReadLine(line, sizeof line), 2);
  EXPECT_STREQ(line, "OK");
  EXPECT_EQ(clock_.MonotonicMs(), 0);
  EXPECT_EQ(NewLines(), Strings{"ReadLine=\"OK\""});
}

TEST_F(MZelpCommTest, NothingReceivedReturnsAtOnce) {
  OpenQuietly();
  char line[256];
  // The silence wait applies only once something has arrived; an empty queue gives 0, an empty
  // string, no trace line and no time passed.
  EXPECT_EQ(comm_.ReadLine(line, sizeof line), 0);
  EXPECT_STREQ(line, "");
  EXPECT_EQ(clock_.MonotonicMs(), 0);
  EXPECT_TRUE(NewLines().empty());
}

TEST_F(MZelpCommTest, LineWithoutLineFeedEndsAfter500MsOfSilence) {
  OpenQuietly();
  modem_->Transmit("7");
  modem_->Transmit("\r", 300);  // the silence counts from the last byte
  char line[256];
  EXPECT_EQ(comm_.ReadLine(line, sizeof line), 1);
  EXPECT_STREQ(line, "7");
  // The wait is counted in 55 ms ticks and ends on the tenth. Depending on where within a tick the
  // last byte fell, ten tick changes take from 495 to 550 ms, here added to the 300 ms at which
  // the carriage return came. That byte restarts the silence although it is dropped from the line.
  EXPECT_GE(clock_.MonotonicMs(), 300 + 495);
  EXPECT_LE(clock_.MonotonicMs(), 300 + 550);
  EXPECT_EQ(NewLines(), Strings{"ReadLine=\"7\""});
}

TEST_F(MZelpCommTest, SilenceRuleCountsWholeTicks) {
  OpenQuietly();
  modem_->Transmit("A");
  char line[256];
  uint32_t start = ReadTickCount();
  comm_.ReadLine(line, sizeof line);
  // Ended on the very first tick at which 55 ms a tick exceeds 500 ms, not one later.
  EXPECT_EQ(TicksSince(start), 10u);
}

TEST_F(MZelpCommTest, LongLineComesInPiecesOfCapacityLessOne) {
  OpenQuietly();
  modem_->Transmit("ABCDEFGHIJ\r\n");
  // Room for four characters and the terminating null, so the ten letters come as 4, 4 and 2.
  char line[5];
  EXPECT_EQ(comm_.ReadLine(line, sizeof line), 4);
  EXPECT_STREQ(line, "ABCD");
  EXPECT_EQ(comm_.ReadLine(line, sizeof line), 4);
  EXPECT_STREQ(line, "EFGH");
  EXPECT_EQ(comm_.ReadLine(line, sizeof line), 2);
  EXPECT_STREQ(line, "IJ");
  // A full buffer returns without waiting for silence, and the last piece ends at its line feed,
  // so the clock has not moved.
  EXPECT_EQ(clock_.MonotonicMs(), 0);
}

TEST_F(MZelpCommTest, QueueChecksAndFlushes) {
  OpenQuietly();
  EXPECT_EQ(comm_.InputQueueEmpty(), 1);
  EXPECT_EQ(comm_.OutputQueueEmpty(), 1);
  // Flushing an empty queue succeeds as well.
  EXPECT_EQ(comm_.FlushInput(), 1);
  modem_->Transmit("RING\r\n");
  EXPECT_EQ(comm_.InputQueueEmpty(), 0);
  EXPECT_EQ(comm_.FlushInput(), 1);
  EXPECT_EQ(comm_.InputQueueEmpty(), 1);
  EXPECT_EQ(comm_.FlushOutput(), 1);
}

TEST_F(MZelpCommTest, DropLineLowersDtrUntilTheNextOpen) {
  OpenQuietly();
  EXPECT_EQ(comm_.DropLine(), 1);
  EXPECT_EQ(NewLines(), Strings{"line dropped"});
  EXPECT_FALSE(modem_->Dtr());
  // The port is still open after the line drop: Close() traces a real close here, not an attempt
  // on an unopened port.
  EXPECT_EQ(comm_.Close(), 1);
  EXPECT_EQ(NewLines().back(), "comm port closed");
  EXPECT_EQ(comm_.Open(), 1);
  EXPECT_TRUE(modem_->Dtr());
}

TEST_F(MZelpCommTest, DropLineFailsOnAPtyWhichHasNoDtr) {
  testing::PtyModem device;
  ASSERT_TRUE(device.Ok());
  // Linked as COM2, which leaves the fixture's modem on COM1 alone.
  device.LinkAs(2);
  MZelpComm pty(2, 9600);
  pty.SetTracing(true);
  ASSERT_EQ(pty.Open(), 1);
  // The open succeeds on a pty, and only the DTR change is refused, so callers must be ready for a
  // 0 here from a port that otherwise works.
  EXPECT_EQ(pty.DropLine(), 0);
  EXPECT_EQ(Lines(pty.TraceLines()).back(), "CLRDTR failed");
  pty.Close();
}

// An owner that has ended shuts its port: the port is free for another owner at once, and no
// later operation (each of which opens a closed port on demand) takes it back.
TEST_F(MZelpCommTest, ShutPortIsFreeAndNothingOpensItAgain) {
  ASSERT_EQ(comm_.Open(), 1);
  comm_.Shut();
  EXPECT_EQ(comm_.IsOpen(), 0);
  MZelpComm next(1, 9600);
  ASSERT_EQ(next.Open(), 1) << next.OpenProblem();
  // Closed before comm_ is tried again, so the failures below come from the shut and not from a
  // port in use.
  next.Close();
  char line[16];
  EXPECT_EQ(comm_.WriteLine("AT"), 0);
  EXPECT_EQ(comm_.ReadLine(line, sizeof line), 0);
  EXPECT_EQ(comm_.DropLine(), 0);
  EXPECT_EQ(comm_.Open(), 0);
  EXPECT_EQ(comm_.IsOpen(), 0);
  EXPECT_EQ(NewLines().back(), "Attempt to open a port shut for good");
  EXPECT_EQ(modem_->Received(), "") << "nothing reached the modem after the shut";
}

TEST_F(MZelpCommTest, CloseOnAClosedPortOnlyTraces) {
  // Closing a closed port still returns 1, and it does not open the port on demand as the other
  // operations do.
  EXPECT_EQ(comm_.Close(), 1);
  EXPECT_EQ(NewLines(), Strings{"Attempt to close unopened comm port"});
}

TEST_F(MZelpCommTest, CloseRestoresTheSavedStateAndTraces) {
  ASSERT_EQ(comm_.Open(), 1);
  EXPECT_EQ(comm_.Close(), 1);
  EXPECT_EQ(NewLines(), (Strings{"Comm port opened:1 id:0", "comm port closed"}));
  EXPECT_EQ(comm_.IsOpen(), 0);
  EXPECT_EQ(comm_.LastError(), 0);
}

TEST_F(MZelpCommTest, TraceOfAChattyDeviceStopsAtItsLimitWithALineSayingSo) {
  {
    MZelpComm chatty(1, 2400);
    chatty.SetTracing(true);
    for (int i = 0; i < MArray::kMaxCount + 50; ++i) chatty.Trace("ReadLine=\"noise %d\"", i);
    const Strings lines = Lines(chatty.TraceLines());
    ASSERT_EQ(lines.size(), size_t(MArray::kMaxCount));
    // Entries 0 to 16381 are noise, 16382 in all; the notice takes the last of the 16383 places
    // and the remaining calls add nothing.
    EXPECT_EQ(lines[lines.size() - 2], "ReadLine=\"noise 16381\"");
    EXPECT_EQ(lines.back(), MZelpComm::kTraceStoppedLine);
  }
  // The trace is saved, its last line included.
  char value[80];
  // Trace lines are stored under their index as key, so the last one has the key kMaxCount - 1.
  // The inner scope had to end first, because destruction is what saves the trace.
  GetPrivateProfileString("ZELPComm", std::to_string(MArray::kMaxCount - 1).c_str(), "", value,
                          sizeof value, "zelpcomm.out");
  EXPECT_STREQ(value, MZelpComm::kTraceStoppedLine);
}

std::string TraceFileText() {
  std::ifstream in(ResolveProfilePath("zelpcomm.out"));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(MZelpCommTest, DestructionWritesTheTraceAndReplacesTheLastOne) {
  {
    MZelpComm first(1, 2400);
    first.SetTracing(true);
    first.Open();
    first.WriteBuffer("AT", 2);
  }
  char value[64];
  GetPrivateProfileString("ZELPComm", "1", "", value, sizeof value, "zelpcomm.out");
  EXPECT_STREQ(value, "WriteBuffer=\"AT\"");
  GetPrivateProfileString("ZELPComm", "2", "", value, sizeof value, "zelpcomm.out");
  // The test never closed the port: the destructor did, and early enough for its own line to be in
  // the saved trace.
  EXPECT_STREQ(value, "comm port closed");
  {
    MZelpComm second(5, 2400);
    second.SetTracing(true);
    second.Close();
  }
  GetPrivateProfileString("ZELPComm", "0", "", value, sizeof value, "zelpcomm.out");
  EXPECT_STREQ(value, "Attempt to close unopened comm port");
  // The second trace has one line, so key 1 from the first must be gone. The default "none" tells
  // a missing key from an empty value.
  GetPrivateProfileString("ZELPComm", "1", "none", value, sizeof value, "zelpcomm.out");
  EXPECT_STREQ(value, "none");
  std::string before = TraceFileText();
  {
    MZelpComm quiet(1, 2400);
    quiet.Open();
  }
  // With tracing off, destruction leaves the earlier trace file untouched instead of emptying it.
  EXPECT_EQ(TraceFileText(), before);
}

}  // namespace
}  // namespace zelp
