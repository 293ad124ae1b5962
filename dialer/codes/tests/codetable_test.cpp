// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The code tables without a screen: the order by code or text, where an insertion lands, the
// shared sort flag, loading and saving ZELPPHO.COD through the settings store, and bad files.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/codes/acodetable.h"
#include "dialer/codes/tests/codesroot.h"
#include "foundation/inisection.h"
#include "platform/profile.h"

namespace zelp {
namespace {

using CodeTableTest = CodesRootTest;

std::vector<std::string> Codes(const ACodeTable& table) {
  std::vector<std::string> codes;
  // View gives a string view, which does not turn into std::string by itself; emplace_back
  // constructs the string in place.
  for (int i = 0; i < table.GetCount(); ++i) codes.emplace_back(table.GetAt(i)->Code().View());
  return codes;
}

std::vector<std::string> Texts(const ACodeTable& table) {
  std::vector<std::string> texts;
  for (int i = 0; i < table.GetCount(); ++i) texts.emplace_back(table.GetAt(i)->Text().View());
  return texts;
}

MRef<AIniRecord> Record(const char* code, const char* text) {
  return MakeRef<AIniRecord>(MString(code), MString(text));
}

// Every code of the section with its text, as the file holds them now, however long the list.
std::map<std::string, std::string> SectionOf(const MString& file, const char* section) {
  // The names are read without the size limit of the key list, then the value of each is fetched
  // by name. The buffer holds 255 characters and the final zero, enough for the short texts used
  // here. A map forgets the order in the file, so comparisons with it check content alone.
  std::map<std::string, std::string> codes;
  for (const std::string& code : ReadAllSectionKeyNames(file, MString(section))) {
    char value[256] = {};
    GetPrivateProfileString(section, code.c_str(), "", value, sizeof value, file.GetText());
    codes[code] = value;
  }
  return codes;
}

// Gives the first match in table order, which among duplicates is the one inserted last, or -1
// when the code is absent.
int IndexOf(const ACodeTable& table, const char* code) {
  for (int i = 0; i < table.GetCount(); ++i)
    if (table.GetAt(i)->Code() == code) return i;
  return -1;
}

TEST_F(CodeTableTest, RecordCarriesItsClassName) {
  AIniRecord record(MString("312"), MString("Chicago, IL"));
  EXPECT_STREQ(record.GetClass().name, "AIniRecord");
  // The addresses are compared: the lookup by name must find the one descriptor of the class, not
  // an equal copy.
  EXPECT_EQ(MClass::FromName("AIniRecord"), &AIniRecord::classAIniRecord);
}

TEST_F(CodeTableTest, OrderByCodeComparesBytesSoSevenComesLast) {
  ACodeTable table(MString("Area Codes"));
  for (const char* code : {"7", "212", "1", "10", "2"}) table.Insert(Record(code, "x"));
  // "10" comes before "2" because the first bytes decide, and "2" before "212" because a text
  // comes before a longer one that begins with it.
  EXPECT_EQ(Codes(table), (std::vector<std::string>{"1", "10", "2", "212", "7"}));
}

TEST_F(CodeTableTest, OrderByTextPutsLowerCaseAfterUpperCase) {
  ACodeTable table(MString("Area Codes"));
  table.Insert(Record("1", "alpha"));
  table.Insert(Record("2", "Zulu"));
  table.Insert(Record("3", "Bravo"));
  table.SetSortByText(true);
  // Upper-case letters have lower byte values than lower-case ones, so "Zulu" comes before
  // "alpha".
  EXPECT_EQ(Texts(table), (std::vector<std::string>{"Bravo", "Zulu", "alpha"}));
  // Going back must sort the records again, since nothing remembers the earlier order.
  table.SetSortByText(false);
  EXPECT_EQ(Codes(table), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(CodeTableTest, InsertionGoesBeforeEqualRecordsAndReturnsItsPosition) {
  ACodeTable table(MString("Area Codes"));
  table.Insert(Record("201", "Jersey City"));
  table.Insert(Record("213", "Los Angeles"));
  // 212 belongs between 201 and 213, so it lands at 1. The second 212 also gets 1, as it goes
  // before its equal and pushes "New York" to 2.
  EXPECT_EQ(table.Insert(Record("212", "New York")), 1);
  EXPECT_EQ(table.Insert(Record("212", "Manhattan")), 1);
  EXPECT_EQ(Texts(table),
            (std::vector<std::string>{"Jersey City", "Manhattan", "New York", "Los Angeles"}));
}

TEST_F(CodeTableTest, SortFlagIsOneForBothTables) {
  WriteCodesFile("[Area Codes]\r\n1=b\r\n2=a\r\n[Country Codes]\r\n33=France\r\n44=Belgium\r\n");
  ACodeTable area(MString("Area Codes"));
  area.Load(file_);
  area.SetSortByText(true);
  ACodeTable country(MString("Country Codes"));
  country.Load(file_);
  // This table was never told to sort by text. Load places its records with the flag set through
  // the other table, so "Belgium" (44) comes before "France" (33) although the file has them the
  // other way round.
  EXPECT_EQ(Codes(country), (std::vector<std::string>{"44", "33"}));
  EXPECT_TRUE(AIniRecord::SortByText());
}

TEST_F(CodeTableTest, MissingFileGivesAnEmptyTableAndTheFirstSaveCreatesIt) {
  ACodeTable table(MString("Area Codes"));
  table.Load(file_);
  EXPECT_EQ(table.GetCount(), 0);
  // Load must leave a missing file missing; the file appears with Save below, holding just the one
  // section.
  EXPECT_FALSE(CodesFileExists());
  table.Insert(Record("312", "Chicago, IL"));
  EXPECT_TRUE(table.Save(file_));
  EXPECT_EQ(ReadCodesFile(), "[Area Codes]\r\n312=Chicago, IL\r\n");
}

TEST_F(CodeTableTest, SaveRewritesOnlyItsSectionInTableOrder) {
  WriteCodesFile("[Sort]\r\nSort=No\r\n[Area Codes]\r\n7=Seven\r\n1=One\r\n"
                 "[Country Codes]\r\n33=France\r\n");
  ACodeTable table(MString("Area Codes"));
  table.Load(file_);
  // The file lists 7 before 1, but Load sorts them, so index 1 is 7 and "Seven" is the record
  // removed.
  table.Remove(1);
  table.Insert(Record("212", "New York, NY"));
  ASSERT_TRUE(table.Save(file_));
  ACodeTable again(MString("Area Codes"));
  again.Load(file_);
  EXPECT_EQ(Codes(again), (std::vector<std::string>{"1", "212"}));
  ACodeTable country(MString("Country Codes"));
  country.Load(file_);
  // Save erases and rewrites a section, so the section that follows it in the file has to come
  // through untouched.
  EXPECT_EQ(Texts(country), std::vector<std::string>{"France"});
  EXPECT_FALSE(ReadCodesSortFlag(file_));
}

TEST_F(CodeTableTest, DuplicateCodesCollapseToTheLaterTextOnReload) {
  ACodeTable table(MString("Area Codes"));
  table.Insert(Record("212", "New York"));
  table.Insert(Record("212", "Manhattan"));  // lands first, so "New York" is written last
  EXPECT_EQ(table.GetCount(), 2);
  ASSERT_TRUE(table.Save(file_));
  // A second table is needed to see the file's view, since the first one still holds both records
  // after the save.
  ACodeTable again(MString("Area Codes"));
  again.Load(file_);
  EXPECT_EQ(Texts(again), std::vector<std::string>{"New York"});
}

TEST_F(CodeTableTest, DuplicateKeysInTheFileShowOnceWithTheirFirstValue) {
  WriteCodesFile("[Area Codes]\r\n212=First\r\n212=Second\r\n");
  ACodeTable table(MString("Area Codes"));
  table.Load(file_);
  // Reading and saving settle duplicates in opposite ways. Two lines with one key in the file give
  // one record with the first value, while two records with one code in a table leave the later
  // value in the file.
  ASSERT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.GetAt(0)->Text(), "First");
}

TEST_F(CodeTableTest, LongTextsAreKeptWholeThroughLoadAndSave) {
  // 600 characters is more than the 254 the Add dialog accepts, so a value read through a buffer
  // of that size would come back short and the next save would make the loss permanent.
  const std::string longText(600, 'x');
  WriteCodesFile("[Area Codes]\r\n1=" + longText + "\r\n");
  ACodeTable table(MString("Area Codes"));
  table.Load(file_);
  ASSERT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.GetAt(0)->Text().GetLength(), 600);
  table.Insert(Record("2", "two"));
  ASSERT_TRUE(table.Save(file_));
  // The line break is part of the search, so the text must end exactly where it did before.
  EXPECT_NE(ReadCodesFile().find("1=" + longText + "\r\n"), std::string::npos);
}

TEST_F(CodeTableTest, SortFlagReadsWithTheYesNoRuleAndWritesYesOrNo) {
  // No file yet, so this is the default.
  EXPECT_FALSE(ReadCodesSortFlag(file_));
  WriteCodesFile("[Sort]\r\nSort=yes\r\n");
  EXPECT_TRUE(ReadCodesSortFlag(file_));
  ASSERT_TRUE(WriteCodesSortFlag(file_, false));
  // The key is read in lower case but written back as "No", and the old line is replaced, not
  // joined by a second one.
  EXPECT_EQ(ReadCodesFile(), "[Sort]\r\nSort=No\r\n");
}

TEST_F(CodeTableTest, UnwritableFileReadsAsEmptyAndReportsTheFailedSave) {
  // A directory in the file's place cannot be read or replaced, not even by root.
  std::filesystem::create_directory(programDir_ / "ZELPPHO.COD");
  ACodeTable table(MString("Area Codes"));
  table.Load(file_);
  // Load has no way to report a failure, so an unreadable file looks like an empty list; the
  // failure shows when Save returns false.
  EXPECT_EQ(table.GetCount(), 0);
  table.Insert(Record("2", "Two"));
  EXPECT_FALSE(table.Save(file_));
  EXPECT_FALSE(WriteCodesSortFlag(file_, true));
  EXPECT_TRUE(std::filesystem::is_directory(programDir_ / "ZELPPHO.COD"));
}

// A code the file cannot hold costs only itself: the rest of the list is saved, and a file
// with lines that hold no code loads and saves every code it has.
TEST_F(CodeTableTest, CodeTheFileCannotHoldLeavesTheRestSaved) {
  WriteCodesFile("[Area Codes]\r\n =Blank\r\n;5=Comment\r\n213=Los Angeles\r\n");
  ACodeTable table(MString("Area Codes"));
  table.Load(file_);
  // " " is an empty key once trimmed and ";5" begins a comment, so 213 is the one code found.
  EXPECT_EQ(Codes(table), std::vector<std::string>{"213"});
  for (const char* code : {"   ", "1=2", ";1", "[1", "4\r\n"}) table.Insert(Record(code, "Bad"));
  table.Insert(Record("312", "Chicago"));
  table.Insert(Record("7\t8", "Tab"));
  ASSERT_TRUE(table.Save(file_));
  // The section is erased before it is rewritten, so the blank and comment lines disappear from
  // it. The five bad codes are passed over without making Save fail, and the code with a tab is
  // written, as the file can hold it.
  EXPECT_EQ(ReadCodesFile(), "[Area Codes]\r\n213=Los Angeles\r\n312=Chicago\r\n7\t8=Tab\r\n");
  // One record was loaded, five bad ones were inserted, then 312 and the one with the tab: 8.
  EXPECT_EQ(table.GetCount(), 8) << "the table keeps what the file could not take";
}

TEST_F(CodeTableTest, EachFaultOfACodeHasItsReason) {
  struct Case {
    const char* code;
    CodeFault fault;
  };
  // The code is judged after trimming: " 1 " has no fault, and in " ;1" the mark counts as
  // leading. A mark further in, as in "1;[", does no harm. " \t " is blank and not a tab fault,
  // because trimming leaves nothing.
  for (const Case& c : {Case{"213", CodeFault::kNone}, Case{" 1 ", CodeFault::kNone},
                        Case{"", CodeFault::kBlank}, Case{" \t ", CodeFault::kBlank},
                        Case{"1=", CodeFault::kSeparator}, Case{"1\n", CodeFault::kSeparator},
                        Case{" ;1", CodeFault::kLeadingMark}, Case{"[1", CodeFault::kLeadingMark},
                        Case{"1;[", CodeFault::kNone}, Case{"1\t2", CodeFault::kTab}}) {
    EXPECT_EQ(FindCodeFault(MString(c.code)), c.fault) << c.code;
    // A fault and a message must go together: a fault with number 0 would leave the user without a
    // reason.
    EXPECT_EQ(CodeFaultMessage(c.fault) == 0, c.fault == CodeFault::kNone) << c.code;
  }
}

TEST_F(CodeTableTest, ThousandsOfCodesLoadInSortedOrder) {
  std::string text = "[Area Codes]\r\n";
  // The codes run downwards in the file, so the file order cannot pass for the sorted one.
  for (int i = 2999; i >= 0; --i)
    text += std::to_string(i) + "=Place " + std::to_string(i) + "\r\n";
  WriteCodesFile(text);
  ACodeTable table(MString("Area Codes"));
  table.Load(file_);
  // With a zero after each name the keys take 10*2 + 90*3 + 900*4 + 2000*5 = 13,890 bytes, which
  // still fits the key list, so nothing may be left out.
  ASSERT_EQ(table.GetCount(), 3000);
  for (int i = 1; i < table.GetCount(); ++i)
    EXPECT_LT(
        MString::CompareTexts(table.GetAt(i - 1)->Code().View(), table.GetAt(i)->Code().View()), 0);
}

// The key list is read up to its size limit, so a long section shows its first codes only; a save
// after a change must still keep every code the list did not show.
TEST_F(CodeTableTest, SavingAListCutByTheKeyListLimitKeepsTheCodesItDidNotShow) {
  std::string text = "[Sort]\r\nSort=No\r\n[Area Codes]\r\n";
  for (int i = 0; i < 9000; ++i)
    text += std::to_string(10000 + i) + "=Place " + std::to_string(i) + "\r\n";
  text += "[Country Codes]\r\n44=United Kingdom\r\n";
  WriteCodesFile(text);
  ACodeTable table(MString("Area Codes"));
  table.Load(file_);
  const int shown = table.GetCount();
  ASSERT_LT(shown, 9000);  // the list shows what fits the key list
  // "999" is new. "18999" is the last code of the section, which the cut list does not show, so
  // the table has no record of it and Insert cannot tell that the file already does.
  table.Insert(Record("999", "Added"));
  table.Insert(Record("18999", "Edited by the user"));  // a code the list did not show
  ASSERT_TRUE(table.Save(file_));

  std::vector<std::string> all = ReadAllSectionKeyNames(file_, MString("Area Codes"));
  // 9,000 codes and "999" make 9,001. "18999" must not add one: the inserted record takes the
  // place of the value that Save would otherwise have kept from the file.
  EXPECT_EQ(all.size(), 9001u);
  ACodeTable again(MString("Area Codes"));
  again.Load(file_);
  EXPECT_GE(again.GetCount(), shown);  // the same limit on the key list's size
  EXPECT_LT(again.GetCount(), 9001);
  char value[64] = {};
  // Code 17000 was written for i = 7000, hence "Place 7000".
  GetPrivateProfileString("Area Codes", "17000", "", value, sizeof value, file_.GetText());
  EXPECT_STREQ(value, "Place 7000");
  GetPrivateProfileString("Area Codes", "18999", "", value, sizeof value, file_.GetText());
  EXPECT_STREQ(value, "Edited by the user");
  GetPrivateProfileString("Country Codes", "44", "", value, sizeof value, file_.GetText());
  EXPECT_STREQ(value, "United Kingdom");
}

// Codes of one to four digits: the key list's size limit falls inside a code (as "74" of "7450"),
// at 7,000 codes as at 9,000. Adding, editing or deleting one code changes that code and no other.
TEST_F(CodeTableTest, EachChangeToAListCutInsideACodeChangesOnlyThatCode) {
  for (int count : {7000, 8000, 9000}) {
    std::string text = "[Area Codes]\r\n";
    std::map<std::string, std::string> before;
    for (int i = 0; i < count; ++i) {
      const std::string code = std::to_string(i), place = "Place " + std::to_string(i);
      text += code + "=" + place + "\r\n";
      before[code] = place;
    }
    WriteCodesFile(text + "[Country Codes]\r\n44=United Kingdom\r\n");
    ACodeTable table(MString("Area Codes"));
    table.Load(file_);
    // The cut name may be a code of its own as well ("677" of "6775"): only its place tells.
    const MRef<MArray> cut = ReadSectionKeys(file_, MString("Area Codes"), false);
    const int last = cut->GetCount() - 1;
    // Guards the test itself. The last name of the cut list is compared with the name at the same
    // place in the whole list; were they equal, the limit would have fallen between two codes and
    // the case meant here would go untested.
    ASSERT_NE(ReadAllSectionKeyNames(file_, MString("Area Codes")).at(size_t(last)),
              cut->GetAt<MString>(last)->View())
        << count << ": the key list should end inside a code";
    // A piece of a code shown as a record would either be missing from the map, where at() throws,
    // or carry a text that is not its own.
    for (int i = 0; i < table.GetCount(); ++i)
      EXPECT_EQ(before.at(std::string(table.GetAt(i)->Code().View())),
                table.GetAt(i)->Text().View())
          << count;

    // The same table is saved three times without being loaded again, so the codes that Load left
    // out must be written back by each of the three saves, and the map follows the changes step by
    // step.
    std::map<std::string, std::string> expected = before;
    table.Insert(Record("10000", "Newtown"));
    expected["10000"] = "Newtown";
    ASSERT_TRUE(table.Save(file_)) << count;
    EXPECT_EQ(SectionOf(file_, "Area Codes"), expected) << count << ": after Add";

    const int edited = IndexOf(table, "312");
    ASSERT_GE(edited, 0);
    // A record offers no way to change its text, so an edit is a removal and a new insertion,
    // which also puts it at its right place when the order is by text.
    table.Remove(edited);
    table.Insert(Record("312", "Chicago"));
    expected["312"] = "Chicago";
    ASSERT_TRUE(table.Save(file_));
    EXPECT_EQ(SectionOf(file_, "Area Codes"), expected) << count << ": after Edit";

    table.Remove(IndexOf(table, "10000"));
    expected.erase("10000");
    ASSERT_TRUE(table.Save(file_));
    // The deleted code was in the file after the earlier saves. It must stay gone, and not come
    // back as one of the codes the list did not show.
    EXPECT_EQ(SectionOf(file_, "Area Codes"), expected) << count << ": after Delete";
    char value[64] = {};
    GetPrivateProfileString("Country Codes", "44", "", value, sizeof value, file_.GetText());
    EXPECT_STREQ(value, "United Kingdom");
  }
}

}  // namespace
}  // namespace zelp
