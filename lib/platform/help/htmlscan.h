// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The help files' HTML read as a stream of tags: character references, tags with their
// attributes, comments and declarations skipped, and the raw text of script, style, title and
// textarea handed over whole. It accepts any text and never fails: a '<' that starts no tag is
// text. Every step is linear in what it reads, so no input makes a scan slow.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelp {

// HTML's white space: no vertical tab, unlike C's isspace.
inline constexpr std::string_view kHtmlSpaces = " \t\n\f\r";

constexpr bool IsHtmlSpace(char c) { return kHtmlSpaces.find(c) != std::string_view::npos; }

struct HtmlTag {
  std::string name;  // lower case
  bool closing = false;
  bool selfClosing = false;
  std::vector<std::pair<std::string, std::string>> attrs;  // names lower case, values decoded
  size_t begin = 0;                                        // the '<'
  size_t end = 0;                                          // just past the '>'

  const std::string* Attr(std::string_view n) const {
    for (const auto& [k, v] : attrs) {
      if (k == n) return &v;
    }
    return nullptr;
  }
};

// Decodes the reference at s[0] == '&'; returns the characters used (0: not a reference).
size_t DecodeHtmlReference(std::string_view s, std::string& out);
std::string DecodeHtmlEntities(std::string_view s);

// The tag at html[p] == '<', or nothing when the '<' starts no tag (it is then text).
std::optional<HtmlTag> ReadHtmlTag(std::string_view html, size_t p);
bool IsVoidHtmlElement(std::string_view name);
bool IsRawTextHtmlElement(std::string_view name);
// Where the raw text of element `name` that starts at p ends (the '<' of its end tag, or the end).
size_t HtmlRawTextEnd(std::string_view html, size_t p, std::string_view name);
// Skips a comment, doctype or processing instruction at html[p] == '<'; returns the position
// after it, or p when there is none there.
size_t SkipHtmlDeclaration(std::string_view html, size_t p);

// Calls onTag for every tag of html in order, skipping comments and the text of raw-text elements;
// onTag returns the raw text of such an element through its second argument.
template <typename OnTag>
void ScanHtmlTags(std::string_view html, OnTag onTag) {
  size_t p = 0;
  while ((p = html.find('<', p)) != std::string_view::npos) {
    if (size_t after = SkipHtmlDeclaration(html, p); after != p) {
      p = after;
      continue;
    }
    std::optional<HtmlTag> tag = ReadHtmlTag(html, p);
    if (!tag) {
      ++p;
      continue;
    }
    p = tag->end;
    std::string_view raw;
    if (!tag->closing && !tag->selfClosing && IsRawTextHtmlElement(tag->name)) {
      size_t rawEnd = HtmlRawTextEnd(html, p, tag->name);
      raw = html.substr(p, rawEnd - p);
      p = rawEnd;
    }
    onTag(*tag, raw);
  }
}

}  // namespace zelp
