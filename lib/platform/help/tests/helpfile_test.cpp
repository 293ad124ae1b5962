// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helpfile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string_view>

namespace zelp {
namespace {

// Runs the help file parser over one sample page and many small strings, checking topics, titles,
// keywords, links and the problems it lists, and then the status LoadHelpFile gives for unusable
// files. The first five tests share kSample and depend on its layout: expected numbers are indexes
// into its topics, and the line of the "abc" element is checked too. Adding a topic or a line to
// the sample can therefore shift what those tests expect.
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
  // Of the seven data-context values in the sample, 9999 sits in a comment, 8888 inside a script
  // and "abc" is not a number, which leaves 0, 2000, 1020 and 3000.
  ASSERT_EQ(f.topics.size(), 4u);
  EXPECT_EQ(f.title, "ZELP Dialer & Help");
  EXPECT_EQ(f.styleSheet, "h1 { color: navy; }");
  EXPECT_EQ(f.topics[0].context, 0u);
  EXPECT_EQ(f.topics[0].title, "Contents");
  EXPECT_EQ(f.topics[1].context, 2000u);
  EXPECT_EQ(f.topics[1].title, "Names and Numbers");
  // The no-break space is kept as C2 A0 instead of becoming a plain space; 8212 is 0x2014, encoded
  // as E2 80 94, and 0x41 is 'A'.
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
  // The content must end with the nested section's end tag and a newline. Had the outer end tag
  // been included, it would be the last match, with no newline after it.
  EXPECT_EQ(html.rfind("</section>"), html.size() - std::string("</section>\n").size());
}

TEST(HelpFileParse, KeywordsAreTrimmedAndMergedWithoutRegardToCase) {
  HelpFile f = ParseHelpFile(kSample);
  ASSERT_GE(f.topics.size(), 2u);
  // The empty entry between the two semicolons is dropped.
  EXPECT_EQ(f.topics[1].keywords, (std::vector<std::string>{"names", "phone list", "Editing"}));
  auto k = f.Keywords();
  ASSERT_EQ(k.size(), 4u);
  EXPECT_EQ(k[0].keyword, "Editing");
  EXPECT_EQ(k[1].keyword, "Modem");
  EXPECT_EQ(k[2].keyword, "names");
  // These are positions in f.topics, not context numbers: topics 1 and 2 both list "names".
  EXPECT_EQ(k[2].topics, (std::vector<size_t>{1, 2}));
  EXPECT_EQ(k[3].keyword, "phone list");
}

TEST(HelpFileParse, LinksResolveByIdOrContext) {
  HelpFile f = ParseHelpFile(kSample);
  struct Case {
    const char* href;
    int want;
  };
  // Topic 1 has no id, so "#2000" can match only by context, while "#trouble" matches an id. A
  // link needs the leading '#', and "#20x" fails because the whole text must be a number.
  const Case cases[] = {
      {"#2000", 1},  {"#trouble", 2}, {"#contents", 0}, {"#0", 0},
      {"#9999", -1}, {"#", -1},       {"2000", -1},     {"http://example.org/#2000", -1},
      {"#20x", -1}};
  for (const Case& c : cases) EXPECT_EQ(f.ResolveLink(c.href), c.want) << c.href;
}

TEST(HelpFileParse, ProblemsAreListedNotFatal) {
  HelpFile f = ParseHelpFile(kSample);
  ASSERT_EQ(f.problems.size(), 1u);
  EXPECT_NE(f.problems[0].find("line 15"), std::string::npos) << f.problems[0];
  EXPECT_NE(f.problems[0].find("\"abc\""), std::string::npos);

  HelpFile cut =
      ParseHelpFile("<div data-context=\"5\"><h1>Cut</h1><div data-context=\"6\">x</div>");
  // The only </div> closes the inner element, so topic 5 runs to the end of the text. The inner
  // element becomes a problem, not a topic of its own.
  ASSERT_EQ(cut.topics.size(), 1u);
  EXPECT_EQ(cut.topics[0].title, "Cut");
  EXPECT_EQ(cut.problems.size(), 2u);  // the nested topic, the missing end tag
  // With no <title> element, the file takes its title from the topic.
  EXPECT_EQ(cut.title, "Cut");
}

TEST(HelpFileParse, AnyTextParsesWithoutTopicsOrCrash) {
  const char* inputs[] = {"",
                          "<",
                          "<<>>",
                          "</div>",
                          "<div data-context=",
                          "<div data-context='7",
                          "<!--",
                          "<script>",
                          "plain text",
                          "<a href=\"#1\">",
                          "&#xFFFFFFFF; &#0; &bogus;"};
  for (const char* in : inputs) {
    HelpFile f = ParseHelpFile(in);
    // The bound is one and not zero because "<div data-context='7" may still count as an
    // unfinished topic.
    EXPECT_LE(f.topics.size(), 1u) << in;
  }
  EXPECT_EQ(HtmlToPlainText("&#x110000; &#0;"), "\xEF\xBF\xBD \xEF\xBF\xBD");  // no such character
  // The ';' lies too far from the '&' for DecodeHtmlReference to accept, so the text stays as
  // typed; the number in the line above is short enough to be read and turns into U+FFFD.
  EXPECT_EQ(HtmlToPlainText("&#xFFFFFFFFFF;"), "&#xFFFFFFFFFF;");  // no reference at all
}

TEST(HelpFileParse, PlainTextDropsTagsAndCollapsesSpace) {
  // Only </i> stands between "a" and "&lt;", yet a space is expected there, so a dropped tag still
  // separates words. The decoded "<b>" is text and must not be dropped as a tag.
  EXPECT_EQ(HtmlToPlainText("  <b>Dial</b>\n\n<i>a</i>&lt;b&gt; <style>x{}</style>end "),
            "Dial a <b> end");
}

std::string Repeat(std::string_view piece, size_t n) {
  std::string out;
  out.reserve(piece.size() * n);
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

TEST(HelpFileParse, ProblemsOfManyStrayTopicsGiveTheirLines) {
  std::string html =
      "<div data-context=\"1\">\n" + Repeat("<p data-context=\"2\">x</p>\n", 3000) + "</div>";
  HelpFile f = ParseHelpFile(html);
  ASSERT_EQ(f.problems.size(), 3000u);
  EXPECT_EQ(f.problems.front().substr(0, 7), "line 2:");
  EXPECT_EQ(f.problems.back().substr(0, 10), "line 3001:");
}

TEST(HelpFileParse, KeywordIndexOfManyDistinctKeywordsIsSortedOnce) {
  std::string html;
  for (int i = 0; i < 5000; ++i) {
    html += "<p data-context=\"" + std::to_string(i) + "\" data-keywords=\"k" +
            std::to_string(4999 - i) + ";Shared;shared\">t</p>";
  }
  std::vector<HelpKeyword> keys = ParseHelpFile(html).Keywords();
  // 5000 different "k" keywords plus one entry for both spellings of "Shared".
  ASSERT_EQ(keys.size(), 5001u);
  EXPECT_EQ(keys[0].keyword, "k0");
  // The numbers run backwards: the last topic, 4999, carries k0.
  EXPECT_EQ(keys[0].topics, std::vector<size_t>{4999});
  // In plain byte order 'S' would sort before 'k'; it comes last because case is ignored.
  EXPECT_EQ(keys.back().keyword, "Shared");  // first spelling kept, one entry per topic
  EXPECT_EQ(keys.back().topics.size(), 5000u);
}

TEST(HelpFileLoad, SaysWhyAFileCannotBeUsed) {
  EXPECT_EQ(LoadHelpFile("/nonexistent/ZELPDIAL.HLP").status, HelpFileStatus::CannotOpen);
  EXPECT_EQ(LoadHelpFile("/").status, HelpFileStatus::CannotOpen);
  std::string text = ::testing::TempDir() + "/zelp-notes.txt";
  FILE* f = std::fopen(text.c_str(), "w");
  ASSERT_TRUE(f);
  std::fputs("just some notes\n", f);
  std::fclose(f);
  // The file opens and reads well, but holds no data-context element, which gives a status of its
  // own.
  EXPECT_EQ(LoadHelpFile(text).status, HelpFileStatus::NoTopics);
  std::remove(text.c_str());

  // A FIFO under the help file's name is no help file, and opening it does not wait for a writer.
  std::string fifo = ::testing::TempDir() + "/zelp-fifo.HLP";
  // mkfifo fails when the path already exists, so anything left by an earlier run is removed
  // first.
  std::remove(fifo.c_str());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(LoadHelpFile(fifo).status, HelpFileStatus::CannotOpen);
  std::remove(fifo.c_str());
}

}  // namespace
}  // namespace zelp
