// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The caller ID reader: the formatted lines, +CLIP, RING alone, out of area and private numbers,
// a call's end 8 s after its last RING, and lines cut anywhere by the port's reads.
#include "dialer/modem/callerid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelp {
namespace {

// The software modem's report of a call from Alice (modem A) to 5551234, as it comes.
constexpr char kIaxModemReport[] =
    "\r\nDATE=1221\r\n\r\nTIME=1439\r\n\r\nNAME=Alice\r\n\r\nNMBR=5550000\r\n\r\nANID=<NONE>\r\n"
    "\r\nUSER=A\r\n\r\nPASS=<NONE>\r\n\r\nCDID=<NONE>\r\n\r\nNDID=5551234\r\n\r\nRING\r\n";

// One row feeds bytes to a fresh reader. The number is what the reader keeps, display what
// DisplayNumber makes of it: "O" is kept, "Out of area" is shown.
struct ReportCase {
  const char* what;
  const char* bytes;
  const char* number;
  const char* name;
  const char* display;
  int rings;
};

TEST(CallerIdReader, ReadsEachFormOfReport) {
  const ReportCase cases[] = {
      {"formatted, before the first RING", kIaxModemReport, "5550000", "Alice", "5550000", 1},
      {"formatted between two RINGs",
       "\r\nRING\r\n\r\nDATE = 0105\r\nTIME=0930\r\nNMBR = 5551212\r\n"
       "NAME=BOB\r\nMESG=080130\r\n\r\nRING\r\n",
       "5551212", "BOB", "5551212", 2},
      {"cellular +CLIP", "\r\nRING\r\n\r\n+CLIP: \"+15555550000\",145,\"\",,\"Carol\",0\r\n",
       "+15555550000", "Carol", "+15555550000", 1},
      {"+CLIP without a name", "\r\n+CLIP: \"5550000\",129\r\n\r\nRING\r\n", "5550000", "",
       "5550000", 1},
      {"RING alone", "\r\nRING\r\n", "", "", "", 1},
      {"out of area", "\r\nNMBR=O\r\nRING\r\n", "O", "", "Out of area", 1},
      {"private", "\r\nNMBR=P\r\nNAME=P\r\nRING\r\n", "P", "P", "Private", 1},
      {"lower case keys", "\r\nring\r\nnmbr=5550000\r\n", "5550000", "", "5550000", 1},
  };
  for (const ReportCase& c : cases) {
    CallerIdReader reader;
    reader.Feed(c.bytes, 1000);
    // Stops the test here if no call was recognised, since the next line dereferences Call().
    ASSERT_TRUE(reader.InCall()) << c.what;
    const IncomingCall& call = *reader.Call();
    EXPECT_EQ(call.number, c.number) << c.what;
    EXPECT_EQ(call.name, c.name) << c.what;
    EXPECT_EQ(DisplayNumber(call), c.display) << c.what;
    EXPECT_EQ(call.rings, c.rings) << c.what;
  }
}

TEST(CallerIdReader, FormattedReportGivesDateTimeAndOneEventForTheBurst) {
  CallerIdReader reader;
  std::string report(kIaxModemReport);
  // The cut falls before the blank line's CR LF, so the NDID line keeps its own line end and
  // counts as complete.
  report = report.substr(0, report.find("\r\nRING"));  // the burst without its RING
  std::vector<CallEvent> events = reader.Feed(report, 0);
  // Nine lines arrive in one Feed, yet they give a single Ringing event, with rings still 0
  // because no RING has come.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, CallEvent::Kind::Ringing);
  EXPECT_EQ(events[0].call.date, "1221");
  EXPECT_EQ(events[0].call.time, "1439");
  EXPECT_EQ(events[0].call.rings, 0);
  events = reader.Feed("\r\nRING\r\n", 100);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].call.rings, 1);
  EXPECT_EQ(events[0].call.name, "Alice");
}

// Splits the report at every inner position, so some cuts fall inside a key, inside a value or
// between CR and LF. Each cut gets a new reader, which must join the halves; a RING split in two
// still has to count once.
TEST(CallerIdReader, LinesCutAnywhereReadTheSame) {
  const std::string report(kIaxModemReport);
  for (size_t cut = 1; cut < report.size(); ++cut) {
    CallerIdReader reader;
    reader.Feed(report.substr(0, cut), 0);
    reader.Feed(report.substr(cut), 10);
    ASSERT_TRUE(reader.InCall()) << cut;
    EXPECT_EQ(reader.Call()->number, "5550000") << cut;
    EXPECT_EQ(reader.Call()->name, "Alice") << cut;
    EXPECT_EQ(reader.Call()->rings, 1) << cut;
  }
}

// Each RING moves the deadline: the one at 0 would end the call at 8000, the one at 5000 moves
// that to 13000. Tick does nothing at 12999 and ends the call at exactly 13000, after which there
// is no deadline left.
TEST(CallerIdReader, CallEndsEightSecondsAfterItsLastRing) {
  CallerIdReader reader;
  reader.Feed(kIaxModemReport, 0);
  reader.Feed("\r\nRING\r\n", 5000);
  EXPECT_EQ(reader.NextDeadline(), 13000);
  EXPECT_TRUE(reader.Tick(12999).empty());
  std::vector<CallEvent> events = reader.Tick(13000);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, CallEvent::Kind::Ended);
  EXPECT_EQ(events[0].call.rings, 2);
  EXPECT_EQ(events[0].call.lastRingMs, 5000);
  EXPECT_FALSE(reader.InCall());
  EXPECT_FALSE(reader.NextDeadline());
}

// No Tick runs between the feeds. At 9000 the deadline of 8000 has passed, so Feed itself must
// report the old call's end before the new ring. The empty number shows that nothing of Alice's
// call carries over.
TEST(CallerIdReader, ARingAfterTheEndIsANewCall) {
  CallerIdReader reader;
  reader.Feed(kIaxModemReport, 0);
  std::vector<CallEvent> events = reader.Feed("\r\nRING\r\n", 9000);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, CallEvent::Kind::Ended);
  EXPECT_EQ(events[0].call.name, "Alice");
  EXPECT_EQ(events[1].kind, CallEvent::Kind::Ringing);
  EXPECT_EQ(events[1].call.number, "");
  EXPECT_EQ(events[1].call.rings, 1);
}

// At 2000 the first call is still within its 8 seconds, so it is the DATE line that ends it, not
// the time.
TEST(CallerIdReader, ANewDateAfterRingsStartsTheNextCall) {
  CallerIdReader reader;
  reader.Feed(kIaxModemReport, 0);
  std::vector<CallEvent> events = reader.Feed("\r\nDATE=1221\r\nNMBR=5559999\r\n", 2000);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, CallEvent::Kind::Ended);
  EXPECT_EQ(events[0].call.number, "5550000");
  EXPECT_EQ(events[1].call.number, "5559999");
}

// Replies, an echoed command that mentions VCID, and an NDID line on its own must not start a
// call.
TEST(CallerIdReader, OtherLinesAreNoCall) {
  CallerIdReader reader;
  EXPECT_TRUE(
      reader.Feed("\r\nOK\r\nATE0V1+VCID=1\r\nERROR\r\nNDID=5551234\r\nCONNECT\r\n", 0).empty());
  EXPECT_FALSE(reader.InCall());
}

TEST(CallerIdReader, AnEndlessLineIsCutAndDoesNotSpillIntoTheNext) {
  CallerIdReader reader;
  std::string noise = "NMBR=" + std::string(10000, '5');
  reader.Feed(noise, 0);
  // The noise had no line end, so this text continues it. Were it read as a line of its own, the
  // name would become "RING"; the zero ring count and empty name below rule that out.
  reader.Feed("NAME=RING\r\n", 0);  // still the endless line
  ASSERT_TRUE(reader.InCall());
  // The kept line includes the five characters of "NMBR=", so the number is five shorter than the
  // limit.
  EXPECT_EQ(reader.Call()->number.size(), CallerIdReader::kLongestLine - 5);
  EXPECT_EQ(reader.Call()->rings, 0);
  EXPECT_EQ(reader.Call()->name, "");
}

TEST(CallerIdReader, OnlyNumbersWithDigitsCanBeCalledBack) {
  IncomingCall call;
  // These are the numbers the reader leaves for a bare RING, an out of area call and a private
  // one.
  for (const char* number : {"", "O", "P"}) {
    call.number = number;
    EXPECT_FALSE(CanCallBack(call)) << number;
  }
  // The plus sign, blanks and hyphen do not stand in the way of calling back.
  call.number = "+1 555 555-0000";
  EXPECT_TRUE(CanCallBack(call));
}

}  // namespace
}  // namespace zelp
