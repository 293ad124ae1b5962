// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone list file: how a line splits into name and number, the editor's view of the lines,
// writing the list back, the field quoting, the conversion of the old DIALER.DPN and the search
// that finds it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "dialer/app/dpnconversion.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/app/tests/programdirectory.h"
#include "platform/openfile.h"

namespace zelp {
namespace {

using PhoneListTest = ProgramDirectoryTest;

// Drives the phone list functions with exact bytes and compares what comes back. Most tests write
// a raw ZELPDIAL.CSV or DIALER.DPN into a program directory, call the code under test, then look
// at entries, lines or the bytes on disk. The CSV is read in two ways: ReadPhoneList gives split
// names and numbers, while ReadPhoneListLines gives lines that WritePhoneListLines can store
// again. The old list goes through ReadDpnLines and ConvertDpnFile, whose CSV is then read like
// any other. A size check made with ASSERT comes before entries are indexed, so a short result
// ends the test there.
TEST(PhoneListLine, SplitsIntoTrimmedNameAndLastFieldAsNumber) {
  struct Case {
    std::string line;
    bool hasFields;
    const char* name;
    const char* number;
  };
  // The last field is the number and the fields before it are trimmed and joined with bare commas.
  // "Smith, John,555-1234" splits into "Smith", " John" and "555-1234", so the name comes back as
  // "Smith,John". Inside quotes a comma does not split, which is how the third case keeps its
  // space.
  const Case cases[] = {
      {"John Smith,555-1234\r\n", true, "John Smith", "555-1234"},
      {"Smith, John,555-1234\r\n", true, "Smith,John", "555-1234"},  // spaces by commas lost
      {"\"Smith, John\",555-1234\r\n", true, "Smith, John", "555-1234"},
      {"555-1234\r\n", true, "", "555-1234"},
      {"  Ann  ,  555 \r\n", true, "Ann", "  555 "},  // the number keeps its spaces
      {"Ann,\"555,1234\"\r\n", true, "Ann", "555,1234"},
      {"a,b,c,42", true, "a,b,c", "42"},
      {"", false, "", ""},
      {"\r\n", false, "", ""},
  };
  for (const Case& c : cases) {
    PhoneListEntry entry;
    ASSERT_EQ(SplitPhoneListLine(c.line, entry), c.hasFields) << c.line;
    // For a line without fields only the false result is checked; what the entry then holds is
    // left open.
    if (!c.hasFields) continue;
    EXPECT_EQ(entry.name, c.name) << c.line;
    EXPECT_EQ(entry.number, c.number) << c.line;
  }
}

// The empty second line shifts the entries against the lines: entries[1] comes from the third
// line. A number looked up by line position would therefore belong to the wrong name.
TEST_F(PhoneListTest, ReadingSkipsEmptyLinesAndKeepsEachEntrysOwnNumber) {
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\r\n\r\nBob,222\r\n555-1234\r\nCid,333");
  std::vector<PhoneListEntry> entries = ReadPhoneList(PhoneListPath());
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].name, "Ann");
  EXPECT_EQ(entries[0].number, "111");
  EXPECT_EQ(entries[1].name, "Bob");
  EXPECT_EQ(entries[1].number, "222");
  EXPECT_EQ(entries[2].name, "");
  EXPECT_EQ(entries[2].number, "555-1234");
  EXPECT_EQ(entries[3].number, "333") << "a last line without CR LF counts";
}

TEST_F(PhoneListTest, EveryKindOfLineEndEndsTheNumber) {
  // CR alone, LF alone and CR LF each end one line, and CR LF counts once. The final CR closes
  // Dee's line without starting a fifth entry.
  WriteProgramFile("ZELPDIAL.CSV", "Ann,111\rBob,222\nCid,333\r\nDee,444\r");
  std::vector<PhoneListEntry> entries = ReadPhoneList(PhoneListPath());
  ASSERT_EQ(entries.size(), 4u);
  // Entry i must hold its digit three times, from "111" for i = 0 to "444" for i = 3, with no line
  // end byte left on it.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(entries[i].number, std::string(3, static_cast<char>('1' + i))) << i;
}

TEST_F(PhoneListTest, MissingFileReadsAsEmpty) {
  EXPECT_FALSE(DosFileExists(PhoneListPath().View()));
  EXPECT_TRUE(ReadPhoneList(PhoneListPath()).empty());
  EXPECT_TRUE(ReadPhoneListLines(PhoneListPath()).empty());
}

// Unlike the split entries, these lines keep their quotes, so the text can be saved again
// unchanged. After "lone" the LF ends the line, and the CR LF that follows is an empty line of its
// own.
TEST_F(PhoneListTest, EditorLinesLoseTheirLineEndAndEmptyLines) {
  WriteProgramFile("ZELPDIAL.CSV", "Bob,222\r\n\r\n\"Smith, John\",555\r\nlone\n\r\n");
  std::vector<std::string> lines = ReadPhoneListLines(PhoneListPath());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Bob,222");
  EXPECT_EQ(lines[1], "\"Smith, John\",555");
  EXPECT_EQ(lines[2], "lone");
}

TEST_F(PhoneListTest, WritingEndsEachLineInCrLfAndLeavesOutEmptyOnes) {
  // The lines are stored as they are given: the quotes around 1,2 are already part of the text and
  // are not doubled.
  ASSERT_TRUE(WritePhoneListLines(PhoneListPath(), {"Bob,222", "", "Ann,\"1,2\""}));
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Bob,222\r\nAnn,\"1,2\"\r\n");
}

TEST_F(PhoneListTest, WritingIntoAMissingDirectoryFailsAndCreatesNothing) {
  EXPECT_FALSE(WritePhoneListLines("C:\\NOWHERE\\ZELPDIAL.CSV", {"Bob,222"}));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(root_->DriveC()) / "NOWHERE"));
}

// Lines another program wrote longer than one read's capacity, up to longer than a name can
// be: each is one entry with its own number, for the form as for the editor.
TEST_F(PhoneListTest, LineOverTheCapacityIsOneEntry) {
  for (size_t length : {1023u, 1024u, 1500u, 40000u}) {
    const std::string longName(length, 'n');
    WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n" + longName + ",555\r\nBob,2\r\n");
    std::vector<PhoneListEntry> entries = ReadPhoneList(PhoneListPath());
    ASSERT_EQ(entries.size(), 3u) << length;
    // The name is cut to what an MString can hold, but the number behind it must still be found,
    // so the cut must not end the reading of the line.
    EXPECT_EQ(entries[1].name.GetLength(), std::min<int>(int(length), MString::kMaxLength))
        << length;
    EXPECT_EQ(entries[1].number, "555") << length;
    EXPECT_EQ(entries[2].name, "Bob") << length;

    // The editor's lines are std::string and are not cut, so even the name of 40000 characters
    // must come back and be saved in full.
    std::vector<std::string> lines = ReadPhoneListLines(PhoneListPath());
    ASSERT_EQ(lines.size(), 3u) << length;
    EXPECT_EQ(lines[1], longName + ",555") << length;
    ASSERT_TRUE(WritePhoneListLines(PhoneListPath(), lines));
    EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Ann,1\r\n" + longName + ",555\r\nBob,2\r\n")
        << length << ": the editor's save gives the long line back whole";
  }

  const std::string longLast = std::string(2100, 'x') + ",9";  // no line end after it
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n" + longLast);
  std::vector<PhoneListEntry> last = ReadPhoneList(PhoneListPath());
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[1].number, "9");
}

// The same unfinished last line as at the end of the test above, now through the editor's reader,
// which must return all 2102 characters.
TEST_F(PhoneListTest, LongLineAtTheEndOfAFileWithoutItsLineEndIsKept) {
  const std::string longLine = std::string(2100, 'x') + ",9";
  WriteProgramFile("ZELPDIAL.CSV", "Ann,1\r\n" + longLine);
  std::vector<std::string> lines = ReadPhoneListLines(PhoneListPath());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], longLine);
}

TEST_F(PhoneListTest, BinaryBytesStayInTheirLineAndNulReadsAsASpace) {
  // The text is put together from pieces because a plain literal would end at the NUL when turned
  // into a string. The byte FE, which separates fields in the old DIALER.DPN, is an ordinary
  // character here.
  WriteProgramFile("ZELPDIAL.CSV",
                   std::string("Ann") + '\0' + "Bee,111\r\n\x01\xFE\xFF,222\r\nCid,333");
  std::vector<PhoneListEntry> entries = ReadPhoneList(PhoneListPath());
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Ann Bee");
  EXPECT_EQ(entries[0].number, "111");
  EXPECT_EQ(entries[1].name, "\x01\xFE\xFF");
  EXPECT_EQ(entries[1].number, "222");
  EXPECT_EQ(entries[2].number, "333") << "a last line without its line end counts";
  std::vector<std::string> lines = ReadPhoneListLines(PhoneListPath());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Ann Bee,111");
  EXPECT_EQ(lines[2], "Cid,333");
}

// The disk refuses the save part way (the file size limit of a child process stands in for a
// full disk): the previous list stays whole, no shortened file.
TEST_F(PhoneListTest, SaveThatFailsPartWayLeavesThePreviousListWhole) {
  const std::string previous = "Ann,1\r\nBob,2\r\n";
  WriteProgramFile("ZELPDIAL.CSV", previous);
  // The limit is set in a child because it holds for a whole process, and a lowered hard limit
  // cannot in general be raised again. The parent goes on without it and inspects the directory.
  pid_t child = fork();
  if (child == 0) {
    // By default SIGXFSZ kills the process that writes past the limit. With the signal ignored the
    // write fails with an error instead, and the save gets the chance to report it.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    // Each line takes 202 characters and its CR LF, so the 50 lines come to 10200 bytes and run
    // into the limit of 4096 part way.
    std::vector<std::string> lines(50, std::string(200, 'z') + ",5");
    // _exit leaves at once, without the exit handlers and destructors the child has inherited from
    // the test program. Status 0 means the save reported failure, 3 that it claimed success.
    _exit(WritePhoneListLines(PhoneListPath(), lines) ? 3 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the limited save should have reported its failure";
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), previous);
  // The list itself is the one entry expected, so a temporary file left by the failed save would
  // raise the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(programDir_),
                          std::filesystem::directory_iterator()),
            1)
      << "no half-written file is left beside it";
}

TEST(PhoneListQuoting, FieldsSurviveTheirWayThroughTheFile) {
  struct Case {
    const char* name;
    const char* number;
    const char* line;      // as stored
    const char* readName;  // as the dial form reads it back
  };
  // A comma alone does not get a name quoted, so "Smith, John" loses its space on the way back. A
  // quote in the name does: the whole name is then quoted and each inner quote doubled, which
  // turns "Ace" with its quotes into three quotes on either side. A number with a comma is quoted
  // as well.
  const Case cases[] = {
      {"Smith, John", "555-1234", "Smith, John,555-1234", "Smith,John"},
      {"Ann", "555,1234", "Ann,\"555,1234\"", "Ann"},
      {"Bob \"the\" Builder", "555", "\"Bob \"\"the\"\" Builder\",555", "Bob \"the\" Builder"},
      {"\"Ace\"", "1", "\"\"\"Ace\"\"\",1", "\"Ace\""},
      {"Joe \"Pizza\"", "2", "\"Joe \"\"Pizza\"\"\",2", "Joe \"Pizza\""},
  };
  for (const Case& c : cases) {
    // The name is passed as it is, while the number must already have been through
    // QuotePhoneListField.
    MString line = ComposePhoneListLine(c.name, QuotePhoneListField(c.number));
    EXPECT_EQ(line, c.line) << c.name;
    PhoneListEntry entry;
    ASSERT_TRUE(SplitPhoneListLine(line.View(), entry));
    EXPECT_EQ(entry.name, c.readName) << c.line;
    EXPECT_EQ(entry.number, c.number) << c.line;
  }
}

TEST(DpnRecord, FieldsAreTrimmedQuotedAndJoined) {
  struct Case {
    std::string record;
    const char* line;
  };
  // FE separates the fields of a record. The literals are broken after \xFE because a hex escape
  // takes in every hex digit that follows, such as the 555 of the number. Here a name with a comma
  // is quoted, unlike in ComposePhoneListLine. CR and LF turn into spaces before the trimming, so
  // a name of only CR LF ends up empty.
  const Case cases[] = {
      {"Smith, John\xFE"
       "555-1234",
       "\"Smith, John\",555-1234\r\n"},
      {"  Ann \xFE 111 ", "Ann,111\r\n"},
      {"a\xFE\xFE"
       "b",
       "a,,b\r\n"},  // consecutive separators: an empty field
      {"a\xFE"
       "b\xFE",
       "a,b\r\n"},  // a separator at the end: no extra field
      {"555", "555\r\n"},
      {"Ann\r\nSmith\xFE"
       "555\n",
       "Ann  Smith,555\r\n"},  // CR and LF: spaces, one line
      {"\r\n\xFE"
       "1",
       ",1\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(DpnRecordToLine(c.record), c.line) << c.record;
}

TEST_F(PhoneListTest, DpnConversionSortsByBytesAndWritesTheCsv) {
  std::string dpn = std::string("smith\xFE"
                                "3") +
                    '\0' +
                    "Smith, John\xFE"
                    "555-1234" +
                    '\0' + '\0' +
                    "Adams\xFE"
                    "1" +
                    '\0';
  WriteProgramFile("DIALER.DPN", dpn);
  // The empty record between the two NULs is not counted. The order is that of the finished lines,
  // not of the names: by name Adams would come before Smith, but Smith's line begins with a quote.
  EXPECT_EQ(ConvertDpnFile("C:\\ZELP\\DIALER.DPN", PhoneListPath()), 3);
  // Upper case sorts before lower case, and the quote (34) before letters.
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "\"Smith, John\",555-1234\r\nAdams,1\r\nsmith,3\r\n");
  EXPECT_EQ(ReadProgramFile("DIALER.DPN"), dpn) << "the old list is never changed";
}

// A record counts only once its NUL has been read, so Bob, cut off by the end of the file, does
// not appear.
TEST_F(PhoneListTest, DpnLastRecordWithoutItsNulIsLeftOut) {
  WriteProgramFile("DIALER.DPN", std::string("Ann\xFE"
                                             "1") +
                                     '\0' +
                                     "Bob\xFE"
                                     "2");
  std::vector<MString> lines = ReadDpnLines("C:\\ZELP\\DIALER.DPN");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Ann,1\r\n");
}

TEST_F(PhoneListTest, DpnRecordLongerThan1022BytesContinuesAsTheNextRecord) {
  std::string longName(1030, 'x');
  WriteProgramFile("DIALER.DPN", longName + '\0');
  std::vector<MString> lines = ReadDpnLines("C:\\ZELP\\DIALER.DPN");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].GetLength(), 1022 + 2);
  EXPECT_EQ(lines[1], MString(std::string(8, 'x') + "\r\n"));
}

TEST_F(PhoneListTest, DpnWithNothingToConvertWritesNoCsv) {
  const std::string files[] = {
      "",                       // empty
      std::string(3, '\0'),     // only empty records
      std::string(5000, '\0'),  // full of empty records
      "Ann\xFE"
      "1",  // cut inside its only record
  };
  for (const std::string& dpn : files) {
    WriteProgramFile("DIALER.DPN", dpn);
    EXPECT_EQ(ConvertDpnFile("C:\\ZELP\\DIALER.DPN", PhoneListPath()), 0) << dpn.size();
    EXPECT_FALSE(ProgramFileExists("ZELPDIAL.CSV")) << dpn.size();
  }
}

TEST_F(PhoneListTest, DpnOfMoreThan16383RecordsConvertsEveryRecord) {
  std::string dpn;
  char record[32];
  for (int i = 0; i < 16500; ++i) {
    // The zeros in front make byte order the same as number order, so N16499 is last after the
    // sort. The longest record has 12 characters and fits the buffer easily.
    int n = std::snprintf(record, sizeof record, "N%05d\xFE%d", i, i);
    dpn.append(record, static_cast<size_t>(n)).push_back('\0');
  }
  WriteProgramFile("DIALER.DPN", dpn);
  EXPECT_EQ(ConvertDpnFile("C:\\ZELP\\DIALER.DPN", PhoneListPath()), 16500);
  std::vector<PhoneListEntry> entries = ReadPhoneList(PhoneListPath());
  ASSERT_EQ(entries.size(), 16500u);
  EXPECT_EQ(entries.back().name, "N16499");
}

// A CR LF copied into the CSV would break the record into several entries. Each of the two bytes
// becomes a space, hence the double spaces in name and number.
TEST_F(PhoneListTest, DpnRecordWithLineBreaksStaysOneCsvLine) {
  WriteProgramFile("DIALER.DPN", std::string("Ann\r\nLee\xFE"
                                             "1\r\n2") +
                                     '\0' +
                                     "Bob\xFE"
                                     "3" +
                                     '\0');
  EXPECT_EQ(ConvertDpnFile("C:\\ZELP\\DIALER.DPN", PhoneListPath()), 2);
  std::vector<PhoneListEntry> entries = ReadPhoneList(PhoneListPath());
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "Ann  Lee");
  EXPECT_EQ(entries[0].number, "1  2");
  EXPECT_EQ(entries[1].number, "3");
}

TEST_F(PhoneListTest, OldListIsFoundWhereverTheSearchLooksAndConverted) {
  ConvertOldPhoneList();
  EXPECT_FALSE(ProgramFileExists("ZELPDIAL.CSV")) << "no DIALER.DPN anywhere: nothing";
  std::filesystem::path windows = DosToHostPath(GetWindowsDirectory());
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the conversion looks for it. Its lower-case name must be found too, and the CSV still
  // goes to the program directory.
  std::ofstream(windows / "dialer.dpn", std::ios::binary) << std::string("Win\xFE"
                                                                         "9") +
                                                                 '\0';
  ConvertOldPhoneList();
  EXPECT_EQ(ReadProgramFile("ZELPDIAL.CSV"), "Win,9\r\n");
}

// The order is the current directory, the Windows directory, the system directory, the program
// directory and last the directories on PATH.
TEST_F(PhoneListTest, FileSearchLooksInTheDocumentedOrder) {
  // Copied into a string, because the pointer from getenv may no longer be valid after setenv.
  const std::string saved = getenv("PATH") ? getenv("PATH") : "";
  std::filesystem::path pathDir = std::filesystem::path(root_->path()) / "onpath";
  std::filesystem::create_directories(pathDir);
  // The relative entry stands first and must not keep the search from reaching the absolute
  // directory after it.
  setenv("PATH", ("relative:" + pathDir.string()).c_str(), 1);
  std::filesystem::create_directories(DosToHostPath("C:\\WORK"));
  SetCurrentDosDirectory("C:\\WORK");

  struct Place {
    std::filesystem::path dir;
    std::string dosDir;
  };
  // Filled from the last place of the order to the first: each new copy must win.
  const Place places[] = {
      {pathDir, HostToDosPath(pathDir.string())},
      {programDir_, "C:\\ZELP"},
      {DosToHostPath(GetSystemDirectory()), GetSystemDirectory()},
      {DosToHostPath(GetWindowsDirectory()), GetWindowsDirectory()},
      {DosToHostPath("C:\\WORK"), "C:\\WORK"},
  };
  EXPECT_EQ(SearchOpenFile("DIALER.DPN"), "");
  // The copies from earlier rounds stay in place, so in the third round the system directory has
  // to win over both the program directory and PATH.
  for (const Place& place : places) {
    std::ofstream(place.dir / "DIALER.DPN") << "x";
    EXPECT_EQ(SearchOpenFile("DIALER.DPN"), place.dosDir + "\\DIALER.DPN");
  }
  EXPECT_EQ(SearchOpenFile("C:\\ZELP\\DIALER.DPN"), "C:\\ZELP\\DIALER.DPN");
  // By now all five places hold a copy, yet a name with a directory is looked for only in that
  // directory.
  EXPECT_EQ(SearchOpenFile("C:\\NONE\\DIALER.DPN"), "");
  // PATH belongs to the whole process, so later tests would see the changed value. The EXPECT
  // checks above do not leave the test, so a mismatch does not skip this line.
  setenv("PATH", saved.c_str(), 1);
}

}  // namespace
}  // namespace zelp
