// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The call log file and the naming of callers from the phone list: the line form and its quoting,
// damaged and foreign lines skipped, the newest 1,000 kept, and the digits-only, last-seven-digits
// match where the first entry wins.
#include "dialer/app/calllog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialer/app/callername.h"
#include "dialer/app/numbercomparison.h"
#include "dialer/app/tests/programdirectory.h"
#include "foundation/delimited.h"

namespace zelp {
namespace {

using CallLogTest = ProgramDirectoryTest;

// Builds a record with a fixed time, so that the tests can spell out whole log lines. The defaults
// describe an unanswered incoming call, leaving each test to name just the fields it is about.
CallRecord Call(std::string number, std::string name, bool incoming = true, int64_t seconds = 0,
                std::string outcome = "rang") {
  return {"2026-12-21T14:39:05", incoming, std::move(number),
          std::move(name),       seconds,  std::move(outcome)};
}

// Each case runs both ways: the record must format to the line, and the line must parse back to
// all six fields. A comma or a quote in the name puts the field in quotes, and inner quotes are
// doubled, so Al "Bo" C is written as "Al ""Bo"" C".
TEST(CallRecordLine, WritesThePhoneListFormAndReadsItBack) {
  struct Case {
    CallRecord record;
    const char* line;
  };
  const Case cases[] = {
      {Call("5550000", "Alice"), "2026-12-21T14:39:05,in,5550000,Alice,0,rang"},
      {Call("555-1234", "", false, 62, "hung up"), "2026-12-21T14:39:05,out,555-1234,,62,hung up"},
      {Call("5550000", "Smith, John"), "2026-12-21T14:39:05,in,5550000,\"Smith, John\",0,rang"},
      {Call("5550000", "Al \"Bo\" C"), "2026-12-21T14:39:05,in,5550000,\"Al \"\"Bo\"\" C\",0,rang"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatCallRecord(c.record), c.line);
    CallRecord back;
    // ASSERT stops here on a failed parse, since the field checks below would then compare a
    // record that was not filled in.
    ASSERT_TRUE(ParseCallRecord(c.line, back)) << c.line;
    EXPECT_EQ(back.when, c.record.when);
    EXPECT_EQ(back.incoming, c.record.incoming);
    EXPECT_EQ(back.number, c.record.number);
    EXPECT_EQ(back.name, c.record.name) << c.line;
    EXPECT_EQ(back.seconds, c.record.seconds);
    EXPECT_EQ(back.outcome, c.record.outcome);
  }
}

// Each control character turns into one space: CR LF gives two, the tab and 0x7f one each, so the
// name ends in a space. A line end let through would split one call into two damaged lines.
TEST(CallRecordLine, ControlCharactersFromTheModemNeverReachTheFile) {
  EXPECT_EQ(FormatCallRecord(Call("555\r\n0000", "A\tB\x7f")),
            "2026-12-21T14:39:05,in,555  0000,A B ,0,rang");
}

// A spreadsheet opening the log runs a cell that begins with "=", "+", "-" or "@": such a text is
// written after a "'" (as is one that already begins with quotes before such a sign, so that
// reading takes off only what writing added), and each reads back as it was.
TEST(CallRecordLine, FormulaTextsAreWrittenAsTextAndReadBackAsTheyWere) {
  struct Case {
    const char* text;
    const char* cell;  // as the line holds it
  };
  const Case cases[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"+1 555 0000", "'+1 555 0000"},
      {"-5550000", "'-5550000"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"'=1+1", "''=1+1"},
      {"''-x", "'''-x"},
      {"'Tis Cafe", "'Tis Cafe"},
      {"'", "'"},
      {"555=0000", "555=0000"},
      {"=1,2", "\"'=1,2\""},
  };
  for (const Case& c : cases) {
    const CallRecord call = Call(c.text, c.text, true, 0, c.text);
    const std::string line = FormatCallRecord(call);
    EXPECT_EQ(line,
              std::string("2026-12-21T14:39:05,in,") + c.cell + "," + c.cell + ",0," + c.cell);
    std::vector<std::string> cells;
    SplitDelimited(line, ',', cells);
    for (const std::string& cell : cells)
      EXPECT_EQ(std::string("=+-@").find(cell.front()), std::string::npos) << line;
    CallRecord back;
    ASSERT_TRUE(ParseCallRecord(line, back)) << line;
    EXPECT_EQ(back, call) << line;
  }
}

// Lines this log did not write quite so but that read as calls (edited by hand, another
// program's, damaged): written back, each is the same call again.
TEST(CallRecordLine, ALineReadAndWrittenBackIsTheSameCall) {
  for (const char* line :
       {"2026-12-21T14:39:05,in,555,A\tB,0,rang", "2026-12-21T14:39:05,in,555\x1b[2J,A,0,rang",
        "2026-12-21T14:39:05,out,555,Bob,7,busy\x7f", "\"2026-12-21T14:39:05\",in,555,A,0,rang",
        "2026-12-21T14:39:05,in,555,\"a\"\"b\",0,rang", "2026-12-21T14:39:05,in,555,A,0,rang,",
        "2026-12-21T14:39:05,in,555,A,0,\"rang", "2026-12-21T14:39:05,in,'=1,'''x,007,'+",
        "2026-12-21T14:39:05,in,\"\"\"5\"\"\",\"\",0,\"r,a\"\"ng\"",
        "2026-12-21T14:39:05,in,,,-0,x"}) {
    CallRecord first, again;
    ASSERT_TRUE(ParseCallRecord(line, first)) << line;
    const std::string written = FormatCallRecord(first);
    ASSERT_TRUE(ParseCallRecord(written, again)) << line << " -> " << written;
    EXPECT_EQ(first, again) << line << " -> " << written;
    EXPECT_EQ(FormatCallRecord(again), written) << line;
  }
}

TEST(CallRecordLine, DamagedAndForeignLinesAreNotCalls) {
  for (const char* line :
       {"", "John Smith,555-1234", "2026-12-21T14:39:05,in,5550000,Alice,0",
        "2026-12-21T14:39:05,in,5550000,Alice,0,rang,extra", "2026-12-21 14:39:05,in,1,A,0,rang",
        "2026-12-21T14:39,in,1,A,0,rang", "2026-12-21T14:39:05,up,1,A,0,rang",
        "2026-12-21T14:39:05,in,1,A,-5,rang", "2026-12-21T14:39:05,in,1,A,5s,rang",
        "2026-12-21T14:39:05,in,1,A,99999999999999999999,rang", "2026-12-21T14:39:05,in,1,A,,rang",
        "\"2026-12-21T14:39:05,in,1,A,0,rang",
        // A quote left open takes the rest of the line, runs of quotes and all, which no line
        // this log writes can hold: written back, it would be another call.
        "2026-12-21T14:39:05,in,1,A,0,\"x\"\"y"}) {
    CallRecord record;
    EXPECT_FALSE(ParseCallRecord(line, record)) << line;
  }
}

// Appending also cleans the file: the two damaged lines are missing from the file's text
// afterwards, not merely skipped on reading, while the good calls keep their order ahead of the
// new one.
TEST_F(CallLogTest, AppendsKeepsOrderAndSkipsDamagedLines) {
  WriteProgramFile("ZELPCALL.CSV",
                   "2026-12-20T09:00:00,out,555-1234,Bob,12,hung up\r\ngarbage, not a call\r\n"
                   "\x01\x02\xff\r\n2026-12-20T10:00:00,in,5550000,Alice,5,rang\r\n");
  ASSERT_TRUE(AppendCallRecord(CallLogPath(), Call("5559999", "Carol")));
  std::vector<CallRecord> records = ReadCallLog(CallLogPath());
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].name, "Bob");
  EXPECT_EQ(records[1].name, "Alice");
  EXPECT_EQ(records[2].name, "Carol");
  EXPECT_EQ(ReadProgramFile("ZELPCALL.CSV"), "2026-12-20T09:00:00,out,555-1234,Bob,12,hung up\r\n"
                                             "2026-12-20T10:00:00,in,5550000,Alice,5,rang\r\n"
                                             "2026-12-21T14:39:05,in,5559999,Carol,0,rang\r\n");
}

// The file starts exactly full, with the call's index as its number. Five appends then push out
// the five oldest, 0 to 4, so the first number left is 5 and the last is the limit plus 4.
TEST_F(CallLogTest, KeepsTheNewestThousandCalls) {
  std::string full;
  for (size_t i = 0; i < kCallLogLimit; ++i)
    full += FormatCallRecord(Call(std::to_string(i), "")) + "\r\n";
  WriteProgramFile("ZELPCALL.CSV", full);
  for (size_t i = kCallLogLimit; i < kCallLogLimit + 5; ++i)
    ASSERT_TRUE(AppendCallRecord(CallLogPath(), Call(std::to_string(i), "")));
  std::vector<CallRecord> records = ReadCallLog(CallLogPath());
  ASSERT_EQ(records.size(), kCallLogLimit);
  EXPECT_EQ(records.front().number, "5");
  EXPECT_EQ(records.back().number, std::to_string(kCallLogLimit + 4));
}

// Only the reading is pinned down: after clearing, the log yields no calls, whether the file is
// then empty or gone.
TEST_F(CallLogTest, ClearLeavesAnEmptyLog) {
  ASSERT_TRUE(AppendCallRecord(CallLogPath(), Call("5550000", "Alice")));
  ASSERT_TRUE(ClearCallLog(CallLogPath()));
  EXPECT_TRUE(ReadCallLog(CallLogPath()).empty());
}

// The shorter number's digits must be the tail of the longer one's, and at least seven long unless
// both are equal. 2125550000 ends 12125550000, so they agree; 212-555-0000 and 313-555-0000 share
// seven digits but differ in full, so they do not. Text without digits agrees with nothing, not
// even itself.
TEST(CallerName, NumbersAgreeByDigitsAndTheirLastSevenOrMore) {
  struct Case {
    const char* a;
    const char* b;
    bool agree;
  };
  const Case cases[] = {
      {"555-0000", "5550000", true},
      {"(212) 555-0000", "+1 212 5550000", true},
      {"1-212-555-0000", "5550000", true},
      {"5550000", "5550001", false},
      {"555000", "1555000", false},  // six digits say too little
      {"1234", "1234", true},        // the same short number is the same
      {"1234", "91234", false},
      {"O", "O", false},
      {"", "5550000", false},
      {"212-555-0000", "313-555-0000", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NumbersAgree(c.a, c.b), c.agree) << c.a << " / " << c.b;
    // The swapped call shows that the order of the arguments does not matter.
    EXPECT_EQ(NumbersAgree(c.b, c.a), c.agree) << c.b << " / " << c.a;
  }
}

TEST(CallerName, TheFirstAgreeingEntryWins) {
  const std::vector<PhoneListEntry> list = {
      {MString("Bob"), MString("555-1212")},
      {MString("Alice"), MString("1 (555) 555-0000")},
      {MString("Alice at work"), MString("555-0000")},
  };
  for (const char* country : {"", "1"}) {
    const NumberComparison comparison(country);
    EXPECT_EQ(NameForNumber(list, "5550000", comparison), "Alice") << country;
    EXPECT_EQ(NameForNumber(list, "5559999", comparison), "") << country;
  }
}

// As numbers with the user's country; by the digits' rule where a number cannot be read so.
TEST(CallerName, NumbersAreComparedAsNumbersOfTheUsersCountry) {
  struct Case {
    const char* country;
    const char* a;
    const char* b;
    bool agree;
  };
  const Case cases[] = {
      {"1", "+1 555 123 4567", "(555) 123-4567", true},
      {"1", "15551234567", "(555) 123-4567", true},
      {"1", "+1 555 123 4567", "15551234567", true},
      {"1", "555 123 4567", "555 123 4568", false},
      {"1", "+44 20 7946 0958", "020 7946 0958", false},  // a national number is of country 1
      {"44", "+44 20 7946 0958", "020 7946 0958", true},  // its own country's trunk 0
      {"44", "+44 20 7946 0958", "0044 20 7946 0958", true},
      {"49", "+49 30 1234567", "030 1234567", true},
      {"49", "+49 30 1234567", "+43 30 1234567", false},  // the same digits, other countries
      {"1", "5550000", "1 (555) 555-0000", true},         // a local number, seven digits
      {"1", "1234", "91234", false},                      // too short to say
      {"", "(212) 555-0000", "+1 212 5550000", true},     // no country: the digits' rule
      {"", "+49 30 1234567", "030 1234567", false},       // the trunk 0 is a digit there
      {"1", "", "5550000", false},
      {"1", "O", "O", false},
  };
  for (const Case& c : cases) {
    const NumberComparison comparison(c.country);
    EXPECT_EQ(comparison.Agree(c.a, c.b), c.agree) << c.country << ": " << c.a << " / " << c.b;
    EXPECT_EQ(comparison.Agree(c.b, c.a), c.agree) << c.country << ": " << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace zelp
