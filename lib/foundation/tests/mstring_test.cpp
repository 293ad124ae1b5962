// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/mstring.h"

#include <gtest/gtest.h>

#include "foundation/marray.h"
#include "foundation/merrors.h"

namespace zelp {
namespace {

// Checks MString at its edges: empty and null text, the length limit, cuts beyond the ends,
// searches, replacement, order and equality. Each test builds its own strings and shares no state
// with the others. Cuts and full replacements are driven by tables, where each row reaches one
// common test body through GetParam. Where an operation is refused, most tests also look at the
// string afterwards, since it must remain usable.
TEST(MStringTest, EmptyStringsShareOneText) {
  MString a, b(""), c(static_cast<const char*>(nullptr));
  EXPECT_EQ(a.GetText(), b.GetText());
  EXPECT_EQ(a.GetText(), c.GetText());
  EXPECT_STREQ(a.GetText(), "");
  EXPECT_TRUE(a.IsValid());
}

TEST(MStringTest, ConstructsFromTextCopiesAndRepeatedCharacters) {
  MString text("hello");
  MString copy(text);
  // Changing the copy must not reach the text it was made from.
  copy.Append('!');
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(copy, "hello!");
  EXPECT_EQ(MString('-', 3), "---");
  // A count of zero is an empty string, while a negative one is an error.
  EXPECT_EQ(MString('-', 0).GetLength(), 0);
  EXPECT_THROW(MString('-', -1), MInvalidArgument);
}

TEST(MStringTest, HoldsAtMost32765Characters) {
  MString full('x', MString::kMaxLength);
  EXPECT_EQ(full.GetLength(), 32765);
  // One character more than the limit.
  EXPECT_THROW(MString('x', 32766), MOutOfMemory);
  EXPECT_THROW(MString(std::string(40000, 'y')), MOutOfMemory);
  EXPECT_THROW(full.Append('x'), MOutOfMemory);
  EXPECT_EQ(full.GetLength(), 32765);  // unchanged by the failed append
  EXPECT_TRUE(full.IsValid());
}

TEST(MStringTest, ReplacementPastTheLimitRaisesAndKeepsTheStringValid) {
  MString text('a', 20000);
  // Each replacement adds 9 characters, so all 20000 would need 200000. The checks below ask only
  // for a valid string within the limit, not for the original text.
  EXPECT_THROW(text.ReplaceAll("a", "bbbbbbbbbb", false), MOutOfMemory);
  EXPECT_LE(text.GetLength(), MString::kMaxLength);
  EXPECT_TRUE(text.IsValid());
}

TEST(MStringTest, AppendsTextCharactersStringsAndItself) {
  MString text("ab");
  text.Append("cd").Append('e').Append(MString("f"));
  EXPECT_EQ(text, "abcdef");
  // The source is the string's own text, which may move or be overwritten while the string grows.
  text.Append(text);
  EXPECT_EQ(text, "abcdefabcdef");
  // The same hazard with a view into the middle: the two characters from index 2 are "cd".
  text.Append(text.View().substr(2, 2));
  EXPECT_EQ(text, "abcdefabcdefcd");
}

TEST(MStringTest, ConcatenationMakesANewString) {
  const MString a("ab"), b("cd");
  EXPECT_EQ(a + b, "abcd");
  EXPECT_EQ(a + "x", "abx");
  EXPECT_EQ("x" + a, "xab");
  EXPECT_EQ(a + '!', "ab!");
  EXPECT_EQ(a, "ab");
}

struct PieceCase {
  const char* text;
  char op;  // L, R, M (start only), m (start and count)
  // Rows for L and R ignore start, and rows for M ignore count; they put 0 there.
  int start;
  int count;
  const char* expected;
};

class MStringPieceTest : public testing::TestWithParam<PieceCase> {};

TEST_P(MStringPieceTest, CutsAreClampedToTheText) {
  const PieceCase& c = GetParam();
  const MString text(c.text);
  MString piece;
  switch (c.op) {
    case 'L': piece = text.Left(c.count); break;
    case 'R': piece = text.Right(c.count); break;
    case 'M': piece = text.Mid(c.start); break;
    // Op m, the only form that uses both numbers.
    default: piece = text.Mid(c.start, c.count); break;
  }
  EXPECT_EQ(piece, c.expected);
}

// Five characters into "abcdef" one is left, so a count of 3 gives "f". A negative start or count
// gives an empty string; it does not count from the end.
INSTANTIATE_TEST_SUITE_P(
    Table, MStringPieceTest,
    testing::Values(PieceCase{"abcdef", 'm', 5, 3, "f"}, PieceCase{"abcdef", 'm', 1, 2, "bc"},
                    PieceCase{"abcdef", 'm', 6, 1, ""}, PieceCase{"abcdef", 'm', -1, 2, ""},
                    PieceCase{"abcdef", 'm', 1, -2, ""}, PieceCase{"abcdef", 'M', 4, 0, "ef"},
                    PieceCase{"abcdef", 'M', 9, 0, ""}, PieceCase{"abcdef", 'M', -1, 0, ""},
                    PieceCase{"abc", 'L', 0, 10, "abc"}, PieceCase{"abc", 'L', 0, 2, "ab"},
                    PieceCase{"abc", 'L', 0, -1, ""}, PieceCase{"abc", 'R', 0, 2, "bc"},
                    PieceCase{"abc", 'R', 0, 10, "abc"}, PieceCase{"abc", 'R', 0, -1, ""}));

TEST(MStringTest, FindReportsFirstOccurrenceAtOrAfterStart) {
  const MString text("abcabc");
  EXPECT_EQ(text.Find("bc"), 1);
  // Starting at 2 passes over the match at 1 and finds the one at 4; from 5 only "c" is left.
  EXPECT_EQ(text.Find("bc", 2), 4);
  EXPECT_EQ(text.Find("bc", 5), -1);
  EXPECT_EQ(text.Find("bc", 99), -1);
  EXPECT_EQ(text.Find("x"), -1);
  // Empty search text is never found, unlike with std::string::find, which would report 0.
  EXPECT_EQ(text.Find(""), -1);
  EXPECT_EQ(MString().Find("a"), -1);
  EXPECT_EQ(text.FindChar('c'), 2);
  EXPECT_EQ(text.FindChar('c', 3), 5);
  EXPECT_EQ(text.FindChar('z'), -1);
  // A negative start raises, whereas a start past the end is just not found.
  EXPECT_THROW(text.Find("a", -1), MInvalidArgument);
}

TEST(MStringTest, ReplaceFirstReplacesOnlyTheFirstOccurrence) {
  MString text("a-b-c");
  EXPECT_TRUE(text.ReplaceFirst("-", "+="));
  EXPECT_EQ(text, "a+=b-c");
  EXPECT_FALSE(text.ReplaceFirst("x", "y"));
  EXPECT_EQ(text, "a+=b-c");
}

struct ReplaceCase {
  const char* text;
  const char* search;
  const char* replacement;
  // Whether text formed by a replacement is searched again.
  bool rescan;
  // The expected return value: replacements made, which with rescan can exceed the matches first
  // present.
  int replaced;
  const char* expected;
};

class MStringReplaceAllTest : public testing::TestWithParam<ReplaceCase> {};

TEST_P(MStringReplaceAllTest, CountsReplacements) {
  const ReplaceCase& c = GetParam();
  MString text(c.text);
  EXPECT_EQ(text.ReplaceAll(c.search, c.replacement, c.rescan), c.replaced);
  EXPECT_EQ(text, c.expected);
}

// In "aaaa" a single pass replaces two pairs and leaves "aa". With rescan the text shrinks through
// "aaa" and "aa" to "a", three replacements. In the quotes row the run of five takes four and the
// run of two takes one, together 5.
INSTANTIATE_TEST_SUITE_P(Table, MStringReplaceAllTest,
                         testing::Values(ReplaceCase{"aaaa", "aa", "a", false, 2, "aa"},
                                         ReplaceCase{"aaaa", "aa", "a", true, 3, "a"},
                                         ReplaceCase{"x\"\"\"\"\"y\"\"z", "\"\"", "\"", true, 5,
                                                     "x\"y\"z"},
                                         ReplaceCase{"a.b.c", ".", "..", false, 2, "a..b..c"},
                                         ReplaceCase{"abc", "x", "y", false, 0, "abc"},
                                         ReplaceCase{"abc", "", "y", false, 0, "abc"},
                                         ReplaceCase{"abab", "ab", "", true, 2, ""}));

TEST(MStringTest, RescanThatCouldNeverEndIsRefused) {
  MString text("aaa");
  EXPECT_THROW(text.ReplaceAll("a", "a", true), MInvalidArgument);
  // "ba" contains "a", so every replacement would leave a new match for the rescan.
  EXPECT_THROW(text.ReplaceAll("a", "ba", true), MInvalidArgument);
  EXPECT_EQ(text, "aaa");
  // Without rescan the inserted text is passed over, so the same arguments end after three
  // replacements.
  EXPECT_EQ(text.ReplaceAll("a", "ba", false), 3);
  EXPECT_EQ(text, "bababa");
}

TEST(MStringTest, TrimRemovesAllCopiesOfTheCharacterAtOneEnd) {
  MString text("  a b  ");
  // Trimming changes the string it is called on, so each check works on a temporary copy.
  EXPECT_EQ(MString(text).TrimLeft(), "a b  ");
  EXPECT_EQ(MString(text).TrimRight(), "  a b");
  EXPECT_EQ(MString("xxaxx").TrimLeft('x').TrimRight('x'), "a");
  EXPECT_EQ(MString("   ").TrimLeft(), "");
}

TEST(MStringTest, CompareIsUnsignedBytewiseAndPrefixFirst) {
  EXPECT_LT(MString("B").Compare(MString("a")), 0);
  EXPECT_LT(MString("ab").Compare(MString("abc")), 0);
  EXPECT_GT(MString("abc").Compare(MString("ab")), 0);
  // As an unsigned byte E9 is 233, above 'z' at 122; as a signed char it would be negative and
  // sort first.
  EXPECT_GT(MString("\xE9").Compare(MString("z")), 0);
  EXPECT_EQ(MString("same").Compare(MString("same")), 0);
  EXPECT_EQ(MString("").Compare(MString("")), 0);
}

TEST(MStringTest, EqualityNeedsEqualLengthsBeyondTheComparison) {
  // The explicit length 3 keeps the NUL and the "b"; built from a plain C string, the text would
  // end at "a".
  const MString withNul(std::string_view("a\0b", 3)), shorter("a");
  EXPECT_EQ(withNul.Compare(shorter), 0);  // the comparison stops at the NUL
  EXPECT_FALSE(withNul.IsEqual(shorter));
  EXPECT_TRUE(MString("a").IsEqual(shorter));
}

TEST(MStringTest, ComparingWithAnotherClassIsInvalid) {
  MArray array;
  // Order against another class raises, but equality simply answers false.
  EXPECT_THROW(MString("a").Compare(array), MInvalidArgument);
  EXPECT_FALSE(MString("a").IsEqual(array));
}

TEST(MStringTest, CloneIsANewStringWithTheSameText) {
  MString text("abc");
  MRef<MObject> clone = text.Clone();
  EXPECT_NE(clone.Get(), &text);
  EXPECT_TRUE(clone->IsEqual(text));
  // The clone is a separate object, so it holds no reference to text.
  EXPECT_EQ(text.GetRefCount(), 1);
  MRef<MObject> empty = text.CreateNew();
  EXPECT_EQ(&empty->GetClass(), &MString::classMString);
  EXPECT_EQ(static_cast<MString&>(*empty).GetLength(), 0);
}

}  // namespace
}  // namespace zelp
