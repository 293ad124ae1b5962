// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Program Manager's command strings: several commands in one execute, quoted arguments, and
// whole-string refusal of anything malformed.
#include "platform/progman/progmancommand.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

using Args = std::vector<std::string>;

// Parses each text and compares every verb and argument. Blanks round an unquoted argument are
// trimmed, while commas, parentheses and doubled quotes inside quotes belong to the value. Nothing
// between two commas is an empty argument, but [Reload] and [CreateGroup()] both have none.
TEST(ProgmanCommandTest, CommandsAreSplitIntoVerbsAndArguments) {
  struct Case {
    const char* text;
    std::vector<ProgmanCommand> expected;
  };
  const Case cases[] = {
      {"[CreateGroup(ZELP Dialer)]", {{"CreateGroup", Args{"ZELP Dialer"}}}},
      {"[AddItem(C:\\ZELP\\zelpdial, ZELP Dialer )]",
       {{"AddItem", Args{"C:\\ZELP\\zelpdial", "ZELP Dialer"}}}},
      {"[DeleteGroup(A)][CreateGroup(A)] [AddItem(x.exe)]",
       {{"DeleteGroup", Args{"A"}}, {"CreateGroup", Args{"A"}}, {"AddItem", Args{"x.exe"}}}},
      {"[AddItem(\"C:\\My Files\\a,b.exe\",\"Say \"\"hi\"\" (now)\")]",
       {{"AddItem", Args{"C:\\My Files\\a,b.exe", "Say \"hi\" (now)"}}}},
      {"[ShowGroup(A,1)]", {{"ShowGroup", Args{"A", "1"}}}},
      {"[AddItem(x.exe,,icon.ico)]", {{"AddItem", Args{"x.exe", "", "icon.ico"}}}},
      {"[Reload]", {{"Reload", Args{}}}},
      {"[CreateGroup()]", {{"CreateGroup", Args{}}}},
  };
  for (const Case& c : cases) {
    auto parsed = ParseProgmanCommands(c.text);
    // These two checks are fatal because the loop below dereferences the result and uses one index
    // for both lists.
    ASSERT_TRUE(parsed) << c.text;
    ASSERT_EQ(parsed->size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < parsed->size(); ++i) {
      EXPECT_EQ((*parsed)[i].verb, c.expected[i].verb) << c.text;
      EXPECT_EQ((*parsed)[i].args, c.expected[i].args) << c.text;
    }
  }
}

// Covers text without commands, text outside the brackets, a missing bracket, verb or closing
// quote, and a quote inside an unquoted argument. The last text begins with a good command, so its
// refusal shows that commands already parsed are not handed back.
TEST(ProgmanCommandTest, MalformedTextIsRefusedWhole) {
  for (const char* text : {"", "   ", "CreateGroup(A)", "[CreateGroup(A)", "[CreateGroup(A]",
                           "[(A)]", "[CreateGroup(A)] trailing", "[AddItem(\"unterminated)]",
                           "[AddItem(a\"b)]", "[CreateGroup(A)][DeleteGroup(B"})
    EXPECT_FALSE(ParseProgmanCommands(text)) << text;
}

}  // namespace
}  // namespace zelp
