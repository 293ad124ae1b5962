// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/topicview.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zelp {
namespace {

// Checks how ViewableTopicHtml bounds what is shown of a topic. Times builds oversized input from
// a repeated piece, and Count tells how many tags or breaks are left in the result. The tests take
// the limits one by one: nesting, unbroken runs, then total size. They also check that ordinary
// markup and the text inside dropped elements come through unchanged.
std::string Times(std::string_view piece, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out += piece;
  return out;
}

size_t Count(const std::string& text, std::string_view piece) {
  size_t n = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

constexpr std::string_view kBreak = "\xE2\x80\x8B";

TEST(ViewableTopicHtml, AnOrdinaryTopicIsShownAsWritten) {
  const char* topics[] = {
      "<h1>Dialing</h1><p>Pick a name &amp; choose <b>Dial</b>.</p><table><tr><td>a</td></tr></table>",
      "</span><p>stray end tags<br><img src=x></b> and unclosed <i>elements",
      "<style>p { margin: 0; }</style><!-- a comment --><p>caf\xC3\xA9</p>",
      "",
  };
  for (const char* t : topics) EXPECT_EQ(ViewableTopicHtml(t), t);
}

TEST(ViewableTopicHtml, DeepNestingLosesItsMarkupButKeepsItsText) {
  // Twenty tables of three elements make a depth of 60, below kMaxShownNesting (64), so the table
  // limit of 4 alone decides here.
  std::string tables =
      ViewableTopicHtml(Times("<table><tr><td>cell", 20) + Times("</td></tr></table>", 20));
  EXPECT_EQ(Count(tables, "<table>"), kMaxShownTableNesting);
  EXPECT_EQ(Count(tables, "</table>"), kMaxShownTableNesting);
  EXPECT_EQ(Count(tables, "<td>"), kMaxShownTableNesting);  // rows and cells go with their table
  EXPECT_EQ(Count(tables, "</tr>"), kMaxShownTableNesting);
  EXPECT_EQ(Count(tables, "cell"), 20u);

  // The outermost 64 div elements keep their tags. The first 936 end tags close dropped elements
  // and go with them; the last 64 stay.
  std::string divs =
      ViewableTopicHtml(Times("<div>", 1000) + "deep" + Times("</div>", 1000) + "<p>after</p>");
  EXPECT_EQ(Count(divs, "<div>"), kMaxShownNesting);
  EXPECT_EQ(Count(divs, "</div>"), kMaxShownNesting);
  EXPECT_NE(divs.find("deep"), std::string::npos);
  EXPECT_NE(divs.find("<p>after</p>"), std::string::npos);  // what follows the deep part is kept
}

TEST(ViewableTopicHtml, LongRunsGetBreakOpportunitiesBetweenCharacters) {
  // A reference, a UTF-8 character and a comment count as one piece and are never split.
  std::string pieces[] = {"x", "&amp;", "\xC3\xA9", "&#x41;"};
  for (const std::string& piece : pieces) {
    // 3 * 128 + 5 = 389 characters: breaks fall before the 129th, 257th and 385th, which makes
    // three.
    std::string run = Times(piece, 3 * kMaxUnbrokenRun + 5);
    std::string shown = ViewableTopicHtml("<p>" + run + "</p>");
    EXPECT_EQ(Count(shown, kBreak), 3u) << piece;
    std::string without = shown;
    for (size_t at; (at = without.find(kBreak)) != std::string::npos;)
      without.erase(at, kBreak.size());
    EXPECT_EQ(without, "<p>" + run + "</p>") << piece;
    EXPECT_NE(shown.find(piece + std::string(kBreak) + piece), std::string::npos) << piece;
  }
  std::string comment = "<!--" + Times("-", 4 * kMaxUnbrokenRun) + "-->";
  EXPECT_EQ(ViewableTopicHtml(comment), comment);
  // Each word is exactly as long as the limit. A break is put in only before a further character,
  // and the blank resets the count first.
  std::string words = Times(std::string(kMaxUnbrokenRun, 'w') + " ", 10);
  EXPECT_EQ(ViewableTopicHtml(words), words);  // blanks break runs already
}

TEST(ViewableTopicHtml, AHugeTopicIsCutWithANote) {
  std::string para = "<p>Some text of a long topic.</p>\n";
  // About 512 KiB, under the 1 MiB scan limit, so the cut comes from the size shown and not from
  // the size read.
  std::string shown = ViewableTopicHtml(Times(para, 2 * kMaxShownTopicBytes / para.size()));
  EXPECT_LE(shown.size(),
            kMaxShownTopicBytes + para.size() + std::string_view(kTopicCutNote).size());
  EXPECT_GE(shown.size(), kMaxShownTopicBytes);
  EXPECT_EQ(shown.substr(shown.size() - std::string_view(kTopicCutNote).size()), kTopicCutNote);

  std::string amps = ViewableTopicHtml(std::string(10 << 20, '&'));  // one endless word
  // The margin is 262144 / 32 = 8192 bytes, which has to cover the note and the last piece added.
  EXPECT_LT(amps.size(), kMaxShownTopicBytes + kMaxShownTopicBytes / 32);

  // Markup left out shows little of much: the note still says the rest is missing.
  std::string nested = ViewableTopicHtml(Times("<div>", 2 * kMaxScannedTopicBytes / 5));
  EXPECT_LT(nested.size(), kMaxShownTopicBytes);
  EXPECT_EQ(nested.substr(nested.size() - std::string_view(kTopicCutNote).size()), kTopicCutNote);
}

}  // namespace
}  // namespace zelp
