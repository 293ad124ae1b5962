#include "platform/help/helpfile.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zelp {
namespace {

constexpr char kSample[] = R"(<!DOCTYPE html>
<html><head><title>ZELP Dialer &amp; Help</title>
<style>h1 { color: navy; }</style></head>
<body>
<section data-context="0" id="contents"><h1>Contents</h1>
  <p><a href="#2000">Names</a>, <a href="#trouble">Trouble</a></p>
  <section><p>an untagged section inside stays part of the contents</p></section>
</section>
<!-- <div data-context="9999">commented out</div> -->
<script>var s = '<div data-context="8888">';</script>
<div data-context="2000" data-keywords="names; phone list ;;Editing">
  <h2>Names <em>and</em> Numbers</h2><p>Text</p></div>
<div data-context="1020" id="trouble" data-keywords="Modem;names">
  <h1>Trouble&nbsp;Shooting &#8212; &#x41;</h1></div>
<div data-context="abc"><h1>Not a topic</h1></div>
<p data-context="3000" data-title=" Dial "></p>
</body></html>)";

TEST(HelpFileParse, FindsTopicsInDocumentOrder) {
  HelpFile f = ParseHelpFile(kSample);
  ASSERT_EQ(f.topics.size(), 4u);
  EXPECT_EQ(f.title, "ZELP Dialer & Help");
  EXPECT_EQ(f.styleSheet, "h1 { color: navy; }");
  EXPECT_EQ(f.topics[0].context, 0u);
  EXPECT_EQ(f.topics[0].title, "Contents");
  EXPECT_EQ(f.topics[1].context, 2000u);
  EXPECT_EQ(f.topics[1].title, "Names and Numbers");
  EXPECT_EQ(f.topics[2].title, "Trouble\xC2\xA0Shooting \xE2\x80\x94 A");
  EXPECT_EQ(f.topics[3].context, 3000u);
  EXPECT_EQ(f.topics[3].title, "Dial");  // no heading: data-title
}

TEST(HelpFileParse, TopicHtmlIsTheElementContentWithNestedSameTags) {
  HelpFile f = ParseHelpFile(kSample);
  ASSERT_FALSE(f.topics.empty());
  const std::string& html = f.topics[0].html;
  EXPECT_NE(html.find("an untagged section inside"), std::string::npos);
  EXPECT_EQ(html.find("data-context=\"2000\""), std::string::npos);
  EXPECT_EQ(html.rfind("</section>"), html.size() - std::string("</section>\n").size());
}

TEST(HelpFileParse, KeywordsAreTrimmedAndMergedWithoutRegardToCase) {
  HelpFile f = ParseHelpFile(kSample);
  ASSERT_GE(f.topics.size(), 2u);
  EXPECT_EQ(f.topics[1].keywords, (std::vector<std::string>{"names", "phone list", "Editing"}));
  auto k = f.Keywords();
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].keyword, "Editing");
  EXPECT_EQ(k[1].keyword, "Modem");
  EXPECT_EQ(k[2].keyword, "names");
  EXPECT_EQ(k[2].topics, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(k[3].keyword, "phone list");
}

TEST(HelpFileParse, LinksResolveByIdOrContext) {
  HelpFile f = ParseHelpFile(kSample);
  struct Case {
    const char* href;
    int want;
  };
  const Case cases[] = {{"#2000", 1}, {"#trouble", 2}, {"#contents", 0}, {"#0", 0}, {"#9999", -1},
                        {"#", -1},    {"2000", -1},    {"http://example.org/#2000", -1}, {"#20x", -1}};
  for (const Case& c : cases) EXPECT_EQ(f.ResolveLink(c.href), c.want) << c.href;
}

TEST(HelpFileParse, ProblemsAreListedNotFatal) {
  HelpFile f = ParseHelpFile(kSample);
  ASSERT_EQ(f.problems.size(), 1u);
  EXPECT_NE(f.problems[0].find("line 15"), std::string::npos) << f.problems[0];
  EXPECT_NE(f.problems[0].find("\"abc\""), std::string::npos);

  HelpFile cut = ParseHelpFile("<div data-context=\"5\"><h1>Cut</h1><div data-context=\"6\">x</div>");
  ASSERT_EQ(cut.topics.size(), 1u);
  EXPECT_EQ(cut.topics[0].title, "Cut");
  EXPECT_EQ(cut.problems.size(), 2u);  // the nested topic, the missing end tag
  EXPECT_EQ(cut.title, "Cut");
}

TEST(HelpFileParse, AnyTextParsesWithoutTopicsOrCrash) {
  const char* inputs[] = {"", "<", "<<>>", "</div>", "<div data-context=", "<div data-context='7",
                          "<!--", "<script>", "plain text", "<a href=\"#1\">", "&#xFFFFFFFF; &#0; &bogus;"};
  for (const char* in : inputs) {
    HelpFile f = ParseHelpFile(in);
    EXPECT_LE(f.topics.size(), 1u) << in;
  }
  EXPECT_EQ(HtmlToPlainText("&#x110000; &#0;"), "\xEF\xBF\xBD \xEF\xBF\xBD");  // no such character
  EXPECT_EQ(HtmlToPlainText("&#xFFFFFFFFFF;"), "&#xFFFFFFFFFF;");                 // no reference at all
}

TEST(HelpFileParse, PlainTextDropsTagsAndCollapsesSpace) {
  EXPECT_EQ(HtmlToPlainText("  <b>Dial</b>\n\n<i>a</i>&lt;b&gt; <style>x{}</style>end "), "Dial a <b> end");
}

TEST(HelpFileLoad, SaysWhyAFileCannotBeUsed) {
  EXPECT_EQ(LoadHelpFile("/nonexistent/ZELPDIAL.HLP").status, HelpFileStatus::CannotOpen);
  EXPECT_EQ(LoadHelpFile("/").status, HelpFileStatus::CannotOpen);
  std::string text = ::testing::TempDir() + "/zelp-notes.txt";
  FILE* f = std::fopen(text.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("just some notes\n", f);
  std::fclose(f);
  EXPECT_EQ(LoadHelpFile(text).status, HelpFileStatus::NoTopics);
  std::remove(text.c_str());
}

}  // namespace
}  // namespace zelp
