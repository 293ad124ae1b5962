// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding names: the folded comparison, the prefix a list's typing looks for, the names and
// numbers the Find Name dialog shows, and the typed text's pauses.
#include <QString>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/app/namefinder.h"

namespace zelp {
namespace {

NameFinder FinderOf(const std::vector<NameFinder::Entry>& entries) {
  NameFinder finder;
  finder.SetEntries(entries);
  return finder;
}

const std::vector<NameFinder::Entry> kList = {
    {"Zoë Ångström", "+46 8 123 45 67"},
    {"José Núñez", "(555) 123-4567"},
    {"JOSEPH", "555 9999"},
    {"Straße 5 Pizza", "030 1234"},
    {"", "0800 555 1212"},
    {"Bob", "1-800-FLOWERS"},
};

TEST(NameFinderTest, PrefixIgnoresCaseAndAccentsAndTakesTheFirstInListOrder) {
  const NameFinder finder = FinderOf(kList);
  struct Case {
    const char* typed;
    int found;
  };
  for (const Case& c :
       {Case{"jos", 1}, Case{"JOSE", 1}, Case{"josep", 2}, Case{"zoe a", 0}, Case{"ZOË", 0},
        Case{"strasse", 3}, Case{"b", 5}, Case{"x", -1}, Case{"", -1}, Case{"ångs", -1}})
    EXPECT_EQ(finder.FirstStartingWith(QString::fromUtf8(c.typed)), c.found) << c.typed;
}

TEST(NameFinderTest, ContainingFindsNamesAnywhereAndNumbersByTheirDigits) {
  const NameFinder finder = FinderOf(kList);
  struct Case {
    const char* typed;
    std::vector<int> found;
  };
  const std::vector<Case> cases = {
      {"nunez", {1}},     {"ANGSTROM", {0}},
      {"se", {1, 2, 3}},   // José, JOSEPH, Straße (ss folds, "se" does not come from it)
      {"123", {0, 1, 3}},  // the digits of a number, wherever its spaces are
      {"555-123", {1}},    // the typed number's separators do not count either
      {"1212", {4}},       // an entry with only a number
      {"pizza 5", {}},     // letters and digits: a name's text, in that order
      {"5 pizza", {3}},   {"", {0, 1, 2, 3, 4, 5}},  // nothing typed: everything
      {"flowers", {}},                               // letters of a number are not its digits
  };
  for (const Case& c : cases)
    EXPECT_EQ(finder.Containing(QString::fromUtf8(c.typed)), c.found) << c.typed;
}

TEST(NameFinderTest, FoldingDecomposesDropsMarksAndFoldsCase) {
  EXPECT_EQ(FoldForFind(QString::fromUtf8("Ça Va ÉLAN ﬁ")), QString::fromUtf8("ca va elan fi"));
  EXPECT_EQ(FoldForFind(QString::fromUtf8("STRASSE")), FoldForFind(QString::fromUtf8("straße")));
  EXPECT_EQ(DigitsForFind(QString::fromUtf8("+1 (555) 12-3")), QString("1555123"));
}

TEST(NameFinderTest, TypedTextGrowsWithinTheIntervalAndStartsAnewAfterAPause) {
  TypeAheadText typed(400);
  EXPECT_EQ(typed.Type("j", 1000), "j");
  EXPECT_EQ(typed.Type("o", 1300), "jo");
  EXPECT_EQ(typed.Type("s", 1700), "jos");  // 400 ms after the last: still quick succession
  EXPECT_EQ(typed.Type("b", 2101), "b");    // a pause
  EXPECT_EQ(typed.Type("o", 50), "o");      // a clock that went back starts anew too
  typed.Reset();
  EXPECT_EQ(typed.Type("x", 60), "x");
}

}  // namespace
}  // namespace zelp
