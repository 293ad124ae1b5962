// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helprequest.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

// Checks both forms a help request takes: the viewer's command line and the message sent over the
// channel. Cases go through ParseHelpCommandLine, or through EncodeHelpMessage and back through
// DecodeHelpMessage, and are compared with requests built by Req, whose unused fields stay zero or
// empty. Refusals are tested as closely as successes: a bad command line must come with an error
// text, and a cut message must not decode.
HelpRequest Req(HelpAction a, uint32_t context = 0, std::string key = {}) {
  return {a, context, std::move(key)};
}

TEST(HelpCommandLine, ParsesEachAction) {
  struct Case {
    std::vector<std::string> args;
    HelpRequest want;
  };
  // The file may stand before or after the options. An option's value is taken whatever it looks
  // like, so --quit after --partial-key is the keyword and not a second action. 4294967295 is the
  // largest uint32_t.
  const Case cases[] = {
      {{"/h/ZELPDIAL.HLP"}, Req(HelpAction::Index)},
      {{"/h/ZELPDIAL.HLP", "--index"}, Req(HelpAction::Index)},
      {{"--context", "2020", "/h/ZELPDIAL.HLP"}, Req(HelpAction::Context, 2020)},
      {{"/h/ZELPDIAL.HLP", "--context", "4294967295"}, Req(HelpAction::Context, 4294967295u)},
      {{"/h/ZELPDIAL.HLP", "--partial-key", ""}, Req(HelpAction::PartialKey)},
      {{"/h/ZELPDIAL.HLP", "--partial-key", "--quit"}, Req(HelpAction::PartialKey, 0, "--quit")},
      {{"/h/ZELPDIAL.HLP", "--help-on-help"}, Req(HelpAction::HelpOnHelp)},
      {{"--quit", "--", "/h/ZELPDIAL.HLP"}, Req(HelpAction::Quit)},
  };
  for (const Case& c : cases) {
    HelpCommandLine cl = ParseHelpCommandLine(c.args);
    ASSERT_TRUE(cl.ok) << cl.error;
    EXPECT_EQ(cl.file, "/h/ZELPDIAL.HLP");
    EXPECT_EQ(cl.request, c.want);
  }
}

TEST(HelpCommandLine, RejectsWhatItDoesNotKnow) {
  // 4294967296 is one more than a uint32_t holds and must be refused, not wrapped to 0.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--index"},
      {"a.hlp", "b.hlp"},
      {"a.hlp", "--context"},
      {"a.hlp", "--context", "12x"},
      {"a.hlp", "--context", "-1"},
      {"a.hlp", "--context", "4294967296"},
      {"a.hlp", "--index", "--quit"},
      {"a.hlp", "--frobnicate"},
      {"a.hlp", "--partial-key"},
  };
  for (const auto& args : cases) {
    HelpCommandLine cl = ParseHelpCommandLine(args);
    EXPECT_FALSE(cl.ok) << ::testing::PrintToString(args);
    EXPECT_FALSE(cl.error.empty());
  }
}

TEST(HelpCommandLine, DoubleDashLetsAFileLookLikeAnOption) {
  HelpCommandLine cl = ParseHelpCommandLine({"--help-on-help", "--", "--index"});
  ASSERT_TRUE(cl.ok) << cl.error;
  EXPECT_EQ(cl.file, "--index");
  EXPECT_EQ(cl.request, Req(HelpAction::HelpOnHelp));
}

TEST(HelpMessage, EveryRequestSurvivesTheChannel) {
  const HelpRequest cases[] = {
      Req(HelpAction::Index),      Req(HelpAction::Context, 3030),
      Req(HelpAction::PartialKey), Req(HelpAction::PartialKey, 0, "modem; \"AT\"\nrm -rf"),
      Req(HelpAction::HelpOnHelp), Req(HelpAction::Quit),
  };
  for (const HelpRequest& r : cases) {
    std::string message = EncodeHelpMessage(r);
    EXPECT_TRUE(IsCompleteHelpMessage(message));
    HelpRequest back;
    ASSERT_TRUE(DecodeHelpMessage(message, back)) << ::testing::PrintToString(message);
    EXPECT_EQ(back, r);
  }
}

TEST(HelpMessage, CutOrMalformedMessagesAreRefused) {
  std::string whole = EncodeHelpMessage(Req(HelpAction::Context, 2000));
  // The argument count comes first, then the arguments, with a NUL after each part: 2 + 10 + 5 =
  // 17 bytes. The length is passed because construction from a plain literal would stop at the
  // first NUL. The literal is split because \02000 would be read as the octal escape \020 followed
  // by 00.
  EXPECT_EQ(whole, std::string("2\0--context\0"
                               "2000\0",
                               17));
  // n runs from 0 to 16, so the longest prefix lacks nothing but the final NUL.
  for (size_t n = 0; n < whole.size(); ++n) {
    HelpRequest r;
    EXPECT_FALSE(IsCompleteHelpMessage(whole.substr(0, n))) << n;
    EXPECT_FALSE(DecodeHelpMessage(whole.substr(0, n), r)) << n;
  }
  const std::string bad[] = {
      std::string("2\0--context\0"
                  "2000\0extra",
                  22),
      std::string("1\0/etc/passwd\0", 14),  // a file name has no place in a message
      std::string("1\0--bogus\0", 10),
      std::string("x\0--index\0", 10),
      std::string("999\0--index\0", 12),
      std::string(kMaxHelpMessageBytes + 1, '\0'),
  };
  for (const std::string& m : bad) {
    HelpRequest r;
    EXPECT_FALSE(DecodeHelpMessage(m, r)) << ::testing::PrintToString(m.substr(0, 20));
  }
}

}  // namespace
}  // namespace zelp
