// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpnavigator.h"

#include <gtest/gtest.h>

namespace zelp {
namespace {

// Tests the navigator without a window, first on a small file written here and then on the shipped
// help files. Most of the small-file tests take a fresh navigator from Make, drive it with
// requests, links and Back, and check the topic index and note it ends with. The shipped files are
// read from ZELP_HELP_SOURCES, so an edit to their text, keywords or links can fail the tests at
// the end.
constexpr char kFile[] = R"(<title>Test Help</title>
<div data-context="1"><h1>Contents</h1><a href="#20">b</a></div>
<div data-context="10" data-keywords="modem;Ports"><h1>Modem</h1></div>
<div data-context="20" id="b" data-keywords="modem;busy"><h1>Busy</h1></div>
<div data-context="30" data-keywords="Area codes"><h1>Area</h1></div>)";

// Expected values are topic indexes, not context numbers: contexts 1, 10, 20 and 30 are topics 0,
// 1, 2 and 3. "modem" belongs to topics 1 and 2, "Area codes" to topic 3 alone.
HelpNavigator Make() { return HelpNavigator(ParseHelpFile(kFile)); }

TEST(HelpNavigator, StartsAtTheContents) {
  HelpNavigator n = Make();
  EXPECT_EQ(n.TopicIndex(), 0u);
  EXPECT_FALSE(n.CanGoBack());
  EXPECT_EQ(n.Topic().title, "Contents");
}

TEST(HelpNavigator, RequestsPickTheirTopic) {
  struct Case {
    HelpRequest request;
    HelpOutcome outcome;
    size_t topic;
    std::string searchKey;
  };
  // What counts for a key is how many topics it reaches, not how many keywords: "mo" matches the
  // one keyword "modem", but that has two topics, so the search opens and the topic stays at 0.
  const Case cases[] = {
      {{HelpAction::Context, 20, ""}, HelpOutcome::ShowTopic, 2, ""},
      {{HelpAction::Index, 0, ""}, HelpOutcome::ShowTopic, 0, ""},
      {{HelpAction::PartialKey, 0, "AREA CODES"},
       HelpOutcome::ShowTopic,
       3,
       ""},  // one topic: shown
      {{HelpAction::PartialKey, 0, "modem"}, HelpOutcome::ShowSearch, 0, "modem"},  // two: choose
      {{HelpAction::PartialKey, 0, "mo"}, HelpOutcome::ShowSearch, 0, "mo"},
      {{HelpAction::PartialKey, 0, ""}, HelpOutcome::ShowSearch, 0, ""},
      {{HelpAction::Quit, 0, ""}, HelpOutcome::Quit, 0, ""},
  };
  for (const Case& c : cases) {
    // A new navigator for each case, so no topic or search key carries over from the one before.
    HelpNavigator n = Make();
    EXPECT_EQ(n.Apply(c.request), c.outcome) << c.request.key;
    EXPECT_EQ(n.TopicIndex(), c.topic) << c.request.key;
    EXPECT_EQ(n.SearchKey(), c.searchKey);
    EXPECT_TRUE(n.Note().empty());
  }
}

TEST(HelpNavigator, UnknownContextShowsContentsWithANote) {
  HelpNavigator n = Make();
  // Leaves the contents first; otherwise index 0 below would also hold if the unknown context
  // moved nothing.
  n.Apply({HelpAction::Context, 20, ""});
  EXPECT_EQ(n.Apply({HelpAction::Context, 131328, ""}), HelpOutcome::ShowTopic);
  EXPECT_EQ(n.TopicIndex(), 0u);
  EXPECT_EQ(n.Note(),
            "This help file has no topic for help context 131328; here are its contents.");
  // The note belongs to the failed request, so the next topic shown clears it.
  n.ShowTopic(1);
  EXPECT_TRUE(n.Note().empty());
}

TEST(HelpNavigator, BackRetracesEveryStepOnce) {
  HelpNavigator n = Make();
  // The steps are 0, 2, 1 and then the built-in help, so Back must give 1, 2 and 0.
  ASSERT_TRUE(n.FollowLink("#b"));
  n.ShowTopic(1);
  n.ShowTopic(1);  // the same topic again is no new step
  n.ShowHelpOnHelp();
  EXPECT_TRUE(n.InHelpOnHelp());
  EXPECT_EQ(n.Topic().title, "How to Use Help");
  ASSERT_TRUE(n.Back());
  EXPECT_FALSE(n.InHelpOnHelp());
  EXPECT_EQ(n.TopicIndex(), 1u);
  ASSERT_TRUE(n.Back());
  EXPECT_EQ(n.TopicIndex(), 2u);
  ASSERT_TRUE(n.Back());
  EXPECT_EQ(n.TopicIndex(), 0u);
  // The fourth Back has nowhere to go, which shows that the repeated ShowTopic(1) added no step.
  EXPECT_FALSE(n.Back());
}

TEST(HelpNavigator, LinksStayInTheirDocument) {
  HelpNavigator n = Make();
  EXPECT_FALSE(n.FollowLink("https://example.org/"));
  EXPECT_FALSE(n.FollowLink("#999"));
  EXPECT_EQ(n.TopicIndex(), 0u);
  n.Apply({HelpAction::HelpOnHelp, 0, ""});
  // "#searching" is no id in the small file, so it resolves only because links are looked up in
  // the document now shown.
  ASSERT_TRUE(n.FollowLink("#searching"));
  EXPECT_TRUE(n.InHelpOnHelp());
  EXPECT_EQ(n.Topic().title, "Searching for a Topic by Keyword");
}

TEST(HelpNavigator, MatchesArePrefixesIgnoringCase) {
  HelpNavigator n = Make();
  auto all = n.Matches("");
  // An empty key matches everything: modem, Ports, busy and Area codes, with the shared "modem"
  // counted once.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0].keyword, "Area codes");
  auto m = n.Matches("MO");
  ASSERT_EQ(m.size(), 1u);
  // One match carries both topics of the shared keyword, in file order.
  EXPECT_EQ(m[0].topics, (std::vector<size_t>{1, 2}));
  EXPECT_TRUE(n.Matches("x").empty());
}

TEST(HelpNavigator, ProblemsReadAsSentences) {
  EXPECT_EQ(HelpLoadProblem(HelpFileStatus::CannotOpen, "/p/ZELPNEWS.HLP"),
            "Cannot find the help file /p/ZELPNEWS.HLP.");
  EXPECT_EQ(HelpLoadProblem(HelpFileStatus::NoTopics, "/p/X.HLP"),
            "The file /p/X.HLP is not a help file: it has no topics.");
  EXPECT_EQ(HelpLoadProblem(HelpFileStatus::Ok, "/p/X.HLP"), "");
}

TEST(ShippedHelpFiles, DialerHelpHasATopicForEveryContextItIsAskedFor) {
  // The directory is joined to the name as adjacent string literals, so the macro must expand to a
  // quoted string.
  HelpFileLoad load = LoadHelpFile(ZELP_HELP_SOURCES "/ZELPDIAL.HLP");
  ASSERT_EQ(load.status, HelpFileStatus::Ok);
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(load.file.problems.empty()) << load.file.problems.front();
  for (uint32_t context : {1010u, 1020u, 2000u, 2010u, 2020u, 3000u, 3020u, 3030u}) {
    EXPECT_GT(load.file.IndexOfContext(context), 0) << context;  // 0 is the contents
  }
  for (const HelpTopic& t : load.file.topics) {
    EXPECT_FALSE(t.keywords.empty()) << t.title;
    // Only links that begin with "#" are checked; pop-up and web links do not match this pattern.
    for (size_t at = t.html.find("href=\"#"); at != std::string::npos;
         at = t.html.find("href=\"#", at + 1)) {
      // at + 6 is the "#" and the search from at + 7 finds the closing quote: href="#20" has it at
      // at + 9, which gives three characters, "#20".
      std::string href = t.html.substr(at + 6, t.html.find('"', at + 7) - at - 6);
      EXPECT_GE(load.file.ResolveLink(href), 0) << t.title << " links to " << href;
    }
  }
}

// An installed system has no other document that says how COM1 reaches a modem: Search for
// "COM1" (or "simulated modem") finds the topic, and it shows both ways.
TEST(ShippedHelpFiles, SearchForCom1TellsHowToPointItAtAModemOrTheSimulatedOne) {
  HelpFileLoad load = LoadHelpFile(ZELP_HELP_SOURCES "/ZELPDIAL.HLP");
  ASSERT_EQ(load.status, HelpFileStatus::Ok);
  // The file moves into the navigator, so the topics are read through n.File() from here on and
  // not through load.
  HelpNavigator n(std::move(load.file));
  for (const char* key : {"COM1", "simulated modem"}) {
    SCOPED_TRACE(key);
    auto matches = n.Matches(key);
    // Stops the test here on no match, since front() below needs at least one.
    ASSERT_FALSE(matches.empty());
    // Every text checked below must be in this one topic, the first of the first match.
    const HelpTopic& topic = n.File().topics[matches.front().topics.front()];
    EXPECT_NE(topic.html.find("ln -sfn /dev/serial/by-id/"), std::string::npos) << topic.html;
    EXPECT_NE(topic.html.find("~/.local/share/zelp/dosdevices/com1"), std::string::npos);
    EXPECT_NE(topic.html.find("printf 'sim\\n'"), std::string::npos) << topic.html;
    EXPECT_NE(n.File().topics.front().html.find("href=\"#" + std::to_string(topic.context)),
              std::string::npos)
        << "the contents lead to it";
  }
}

TEST(ShippedHelpFiles, NewsOpensAtItsNews) {
  HelpFileLoad load = LoadHelpFile(ZELP_HELP_SOURCES "/ZELPNEWS.HLP");
  ASSERT_EQ(load.status, HelpFileStatus::Ok);
  EXPECT_TRUE(load.file.problems.empty());
  EXPECT_EQ(load.file.title, "ZELP News");
  // A navigator starts at topic 0, so the news must be the file's first topic.
  EXPECT_EQ(load.file.topics.front().title, "ZELP News");
}

}  // namespace
}  // namespace zelp
