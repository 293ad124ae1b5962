// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A help file (.HLP) here is one HTML document. Its topics are the elements that carry
// data-context="N" (N: a decimal help context number) and optionally data-keywords="a;b" (the
// search keywords) and id="name"; the first topic is the contents. A topic's title is the text of
// its first heading (h1-h6), else its data-title. Links between topics are href="#N" (a context
// number) or href="#name" (a topic's id). Topics do not nest: one inside another stays part of it.
// The <title> names the file; <style> applies to every topic. The parser accepts any text: what it
// cannot use it skips and lists in `problems`, it never fails. Details: docs/help-files.md.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelp {

struct HelpTopic {
  uint32_t context = 0;
  std::string id;
  std::string title;
  std::vector<std::string> keywords;
  std::string html;  // the element's content, markup included
};

struct HelpKeyword {
  std::string keyword;
  std::vector<size_t> topics;  // indexes into HelpFile::topics, in document order
};

struct HelpFile {
  std::string title;       // the document's <title>, else the contents topic's title
  std::string styleSheet;  // every <style> element's text, in order
  std::vector<HelpTopic> topics;
  std::vector<std::string> problems;  // "line 12: data-context \"x\" is not a number", ...
  std::string resourceDirectory;      // where its pictures may come from (helpresource.h); set
                                      // by LoadHelpFile, empty (none) for parsed text

  // Index of the first topic with that context / id; -1 when none.
  int IndexOfContext(uint32_t context) const;
  int IndexOfId(std::string_view id) const;
  // The topic a link goes to ("#2000", "#dialing"); -1 for any other link.
  int ResolveLink(std::string_view href) const;
  // Every keyword once (case ignored, first spelling kept), sorted without regard to case.
  std::vector<HelpKeyword> Keywords() const;
};

HelpFile ParseHelpFile(std::string_view html);

enum class HelpFileStatus { Ok, CannotOpen, NoTopics };

struct HelpFileLoad {
  HelpFileStatus status = HelpFileStatus::CannotOpen;
  HelpFile file;
};

// Files larger than this are not help files (the viewer says so rather than read them).
constexpr size_t kMaxHelpFileBytes = size_t(32) << 20;

HelpFileLoad LoadHelpFile(const std::string& hostPath);

// Text of an HTML fragment: tags dropped, character references decoded, white space collapsed.
std::string HtmlToPlainText(std::string_view html);

}  // namespace zelp
