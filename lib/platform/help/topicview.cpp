// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/topicview.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "platform/help/htmlscan.h"

namespace zelp {

const char kTopicCutNote[] =
    "<p><i>This topic is too long to be shown whole; the rest is left out.</i></p>";

namespace {

constexpr char kBreak[] = "\xE2\x80\x8B";  // ZERO WIDTH SPACE

bool IsTablePart(std::string_view name) {
  static constexpr std::string_view kParts[] = {"caption", "col", "colgroup", "tbody", "td",
                                                "tfoot",   "th",  "thead",    "tr"};
  return std::find(std::begin(kParts), std::end(kParts), name) != std::end(kParts);
}

bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

class TopicViewBuilder {
 public:
  TopicViewBuilder(std::string_view html, bool longer) : html_(html), longer_(longer) {
    out_.reserve(std::min(html.size(), kMaxShownTopicBytes) + 64);
  }

  void OnTag(const HtmlTag& tag) {
    CopyBetween(tag.begin);
    copied_ = tag.end;
    if (cut_) return;
    bool keep = tag.closing ? Close(tag.name) : Open(tag);
    if (keep) out_.append(html_.substr(tag.begin, tag.end - tag.begin));
    raw_ = keep && !tag.closing && !tag.selfClosing && IsRawTextHtmlElement(tag.name);
  }

  std::string Finish() {
    CopyBetween(html_.size());
    if (cut_ || longer_) out_ += kTopicCutNote;
    return std::move(out_);
  }

 private:
  struct OpenElement {
    std::string name;
    bool kept;
    bool table;
  };

  // True when the start tag keeps its markup.
  bool Open(const HtmlTag& tag) {
    if (tag.selfClosing || IsVoidHtmlElement(tag.name)) return true;
    bool table = tag.name == "table";
    bool inDroppedTable = !tables_.empty() && !open_[tables_.back()].kept;
    bool kept = open_.size() < kMaxShownNesting &&
                !(table && tables_.size() >= kMaxShownTableNesting) &&
                !(IsTablePart(tag.name) && inDroppedTable);
    if (table) tables_.push_back(open_.size());
    open_.push_back({tag.name, kept, table});
    ++counts_[tag.name];
    return kept;
  }

  // True when the end tag keeps its markup: it closes a kept element, or nothing (a stray).
  bool Close(const std::string& name) {
    auto found = counts_.find(name);
    if (found == counts_.end() || found->second == 0) return true;
    while (!open_.empty()) {  // elements left open inside end here too
      OpenElement last = std::move(open_.back());
      open_.pop_back();
      if (last.table) tables_.pop_back();
      --counts_[last.name];
      if (last.name == name) return last.kept;
    }
    return true;
  }

  // Copies html_[copied_, end): raw text as it is, anything else with its long runs broken.
  void CopyBetween(size_t end) {
    if (cut_ || end <= copied_) return;
    std::string_view text = html_.substr(copied_, end - copied_);
    if (raw_) {
      Append(text);
      return;
    }
    for (size_t i = 0; i < text.size() && !cut_;) {
      char c = text[i];
      size_t length = 1;
      if (c == '<') {  // a comment or declaration between tags goes over whole
        size_t after = SkipHtmlDeclaration(text, i);
        if (after != i) length = after - i;
      } else if (c == '&') {
        std::string ignored;
        length = std::max<size_t>(1, DecodeHtmlReference(text.substr(i), ignored));
      }
      if (IsHtmlSpace(c)) {
        run_ = 0;
      } else if (!IsUtf8Continuation(c)) {
        if (run_ >= kMaxUnbrokenRun) {
          out_ += kBreak;
          run_ = 0;
        }
        ++run_;
      }
      Append(text.substr(i, length));
      i += length;
    }
  }

  void Append(std::string_view text) {
    out_.append(text);
    if (out_.size() >= kMaxShownTopicBytes) cut_ = true;
  }

  std::string_view html_;
  bool longer_;  // html_ is the start of a longer topic
  std::string out_;
  size_t copied_ = 0;  // html_ before this is in out_ or left out
  size_t run_ = 0;     // characters since the last blank or break
  bool raw_ = false;   // the text up to the next tag is a script's or style's
  bool cut_ = false;
  std::vector<OpenElement> open_;
  std::vector<size_t> tables_;                   // indexes into open_ of the open tables
  std::unordered_map<std::string, int> counts_;  // open elements per name
};

}  // namespace

std::string ViewableTopicHtml(std::string_view topicHtml) {
  // Markup left out makes the shown text shorter than what was read, so the reading is bounded
  // too: a topic far past the size shown is not scanned to its end.
  bool longer = topicHtml.size() > kMaxScannedTopicBytes;
  std::string_view scanned = topicHtml.substr(0, kMaxScannedTopicBytes);
  TopicViewBuilder builder(scanned, longer);
  ScanHtmlTags(scanned, [&](const HtmlTag& tag, std::string_view) { builder.OnTag(tag); });
  return builder.Finish();
}

}  // namespace zelp
