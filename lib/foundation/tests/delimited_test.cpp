// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/delimited.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zelp {
namespace {

// Splits separated lines into fields, quotes a field for such a line, reads whole records and
// guesses the delimiter, each checked against literal expectations. The helper below copies the
// items SplitDelimited leaves in an MArray into plain strings, so that a mismatch prints readably.
// The parameterized cases send every text through both the MArray form and the string vector form,
// while RecordsOf gathers what the record reader hands to its callback. The line splitter and the
// record reader treat quotes and line ends differently, so an expectation for one does not carry
// over to the other.
std::vector<std::string> Split(std::string_view text) {
  MArray fields;
  SplitDelimited(text, ',', fields);
  std::vector<std::string> out;
  for (int i = 0; i < fields.GetCount(); ++i) out.emplace_back(fields.GetAt<MString>(i)->View());
  return out;
}

struct SplitCase {
  std::string text;
  std::vector<std::string> fields;
};

class SplitDelimitedTest : public testing::TestWithParam<SplitCase> {};

// The plain-string form gives the same fields in the strings a longer line left behind.
TEST_P(SplitDelimitedTest, SplitsIntoFields) {
  EXPECT_EQ(Split(GetParam().text), GetParam().fields) << GetParam().text;
  // Eight stale strings are more than any case yields, so the comparison also proves that the
  // surplus is dropped.
  std::vector<std::string> reused = {"stale", "\"old\"\"", "x", "y", "z", "w", "v", "u"};
  SplitDelimited(GetParam().text, ',', reused);
  EXPECT_EQ(reused, GetParam().fields) << GetParam().text;
}

// A separator at the very end opens no further field: "a," gives one field and "," one empty
// field, while ",a" gives two. Doubled quotes inside a quoted field shrink to a single one however
// long the run, so both a""b and a""""b come out as a"b. A lone LF stays in the field; only CR LF
// is taken off.
INSTANTIATE_TEST_SUITE_P(
    PhoneListLines, SplitDelimitedTest,
    testing::Values(
        SplitCase{"", {}}, SplitCase{"John Smith,555-1234\r\n", {"John Smith", "555-1234"}},
        SplitCase{"a,,b", {"a", "", "b"}}, SplitCase{",a", {"", "a"}}, SplitCase{"a,", {"a"}},
        SplitCase{",", {""}}, SplitCase{"\"Smith, John\",555", {"Smith, John", "555"}},
        SplitCase{"\"a\"\"b\",x", {"a\"b", "x"}}, SplitCase{"\"a\"\"\"\"b\"", {"a\"b"}},
        SplitCase{"\"\",x", {"", "x"}}, SplitCase{"ab\"c,d", {"ab\"c,d"}},
        SplitCase{"\"abc", {"\"abc"}}, SplitCase{"x\n", {"x\n"}}, SplitCase{"abc\"", {"abc"}}));

// The explicit length 5 in the last case carries the NUL and the c behind it into the std::string;
// built from the literal alone it would already end at b and test nothing.
INSTANTIATE_TEST_SUITE_P(
    MoreLines, SplitDelimitedTest,
    testing::Values(
        // A quoted last field closes at the end of a line without CR LF as it does before one.
        SplitCase{"Smith,\"555,1234\"", {"Smith", "555,1234"}},
        SplitCase{"Smith,\"555,1234\"\r\n", {"Smith", "555,1234"}}, SplitCase{"\r\n", {}},
        SplitCase{"a\r", {"a\r"}}, SplitCase{" a , b ", {" a ", " b "}},
        SplitCase{"a\"b\",c", {"a\"b", "c"}},
        // The text ends at its NUL.
        SplitCase{std::string("a,b\0c", 5), {"a", "b"}}));

TEST(SplitDelimitedTest, AppendsAfterFieldsAlreadyThere) {
  MArray fields;
  fields.Add(MakeRef<MString>("old"));
  SplitDelimited("x;y", ';', fields);
  // Stops the test on a wrong count, because GetAt gives nullptr outside the array and the lines
  // below dereference its result.
  ASSERT_EQ(fields.GetCount(), 3);
  EXPECT_EQ(*fields.GetAt<MString>(0), "old");
  EXPECT_EQ(*fields.GetAt<MString>(2), "y");
}

TEST(QuoteIfNeededTest, WrapsOnlyFieldsHoldingTheSeparator) {
  EXPECT_EQ(QuoteIfNeeded("Smith, John", ','), "\"Smith, John\"");
  EXPECT_EQ(QuoteIfNeeded("555", ','), "555");
  EXPECT_EQ(QuoteIfNeeded("", ','), "");
  EXPECT_EQ(QuoteIfNeeded("a\"b,c", ','), "\"a\"b,c\"");  // the inner quote is not doubled
}

TEST(QuoteIfNeededTest, QuotedFieldSplitsBackToItself) {
  // The last number has two separators side by side; unquoted it would split into an empty field
  // and more, quoted it must come back as one field.
  for (const char* number : {"555,1234", "555-1234", "9,,1 800 555"}) {
    const std::string line = "Smith," + std::string(QuoteIfNeeded(number, ',').View()) + "\r\n";
    EXPECT_EQ(Split(line), (std::vector<std::string>{"Smith", number})) << line;
  }
}

}  // namespace
}  // namespace zelp

namespace zelp {
namespace {

// Copies each record out of the callback, since the reader passes it by reference, and returns
// true so that reading goes on to the end of the text.
std::vector<std::vector<std::string>> RecordsOf(std::string_view text, char separator,
                                                size_t maxFields = 100) {
  std::vector<std::vector<std::string>> records;
  ReadDelimitedRecords(text, separator, maxFields, [&](const std::vector<std::string>& record) {
    records.push_back(record);
    return true;
  });
  return records;
}

using Records = std::vector<std::vector<std::string>>;

TEST(DelimitedRecordsTest, QuotedFieldsHoldSeparatorsLineBreaksAndDoubledQuotes) {
  struct Case {
    const char* text;
    char separator;
    Records records;
  };
  const Case cases[] = {
      {"a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}},
      {"a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},    // LF, no final break
      {"a,b\rc,d\r", ',', {{"a", "b"}, {"c", "d"}}},  // a CR alone
      {"\"x, y\",\"1\r\n2\"\r\nz,\r\n", ',', {{"x, y", "1\r\n2"}, {"z", ""}}},
      {"\"say \"\"hi\"\"\",2\n", ',', {{"say \"hi\"", "2"}}},
      {"a;\"b;c\";d\n", ';', {{"a", "b;c", "d"}}},
      {"a\tb\t\tc\n", '\t', {{"a", "b", "", "c"}}},
      {"\r\n\r\na,b\r\n\r\n", ',', {{"a", "b"}}},  // blank lines give no record
      {",,\n", ',', {{"", "", ""}}},
      {"\"open\nto the end", ',', {{"open\nto the end"}}},  // an unclosed quote keeps the rest
      {"\"a\"b,c\n", ',', {{"ab", "c"}}},                   // text after the closing quote kept
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordsOf(c.text, c.separator), c.records) << c.text;
  }
  // The length 6 is given because a const char* as in the table would end the text at the NUL.
  EXPECT_EQ(RecordsOf(std::string_view("a\0b,c\n", 6), ','), (Records{{"a b", "c"}}))
      << "a NUL reads as a space";
}

TEST(DelimitedRecordsTest, ARecordKeepsAtMostItsFieldsAndTheReaderStopsWhenAsked) {
  // Fields past the limit are dropped, not moved to a new record: c and d vanish and the next
  // record starts at e.
  EXPECT_EQ(RecordsOf("a,b,c,d\ne,f\n", ',', 2), (Records{{"a", "b"}, {"e", "f"}}));
  size_t seen = 0;
  // The callback answers true for the first record and false for the second, so the third is never
  // delivered and the count stays at 2.
  ReadDelimitedRecords("1\n2\n3\n", ',', 10,
                       [&](const std::vector<std::string>&) { return ++seen < 2; });
  EXPECT_EQ(seen, 2u);
}

TEST(DelimitedRecordsTest, DelimiterIsTheOneTheHeaderUsesMostOutsideQuotes) {
  struct Case {
    const char* header;
    char separator;
  };
  // The second header holds two semicolons and, inside quotes, two commas: counting the quoted
  // ones would make it a tie. A header without a candidate gives the comma.
  for (const Case& c : {Case{"Name,Phone", ','}, Case{"Name;Phone;\"a,b,c\"", ';'},
                        Case{"Name\tPhone\tMobile", '\t'}, Case{"Name|Phone", '|'},
                        Case{"Name", ','}, Case{"", ','}})
    EXPECT_EQ(FindDelimiter(c.header), c.separator) << c.header;
}

}  // namespace
}  // namespace zelp
