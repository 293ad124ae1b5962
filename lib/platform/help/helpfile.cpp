// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helpfile.h"

#include "platform/help/helpresource.h"
#include "platform/help/htmlscan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <unordered_map>
#include <vector>
#include <utility>

#include "platform/asciicase.h"
#include "platform/asciitext.h"

namespace zelp {
namespace {

// Remembers the first opening h1-h6 tag and takes the text up to the next closing tag of the same
// name. Other heading tags in between are passed over, so in "<h2>A<h3>B</h3></h2>" the text runs
// to </h2>. Without a matching closing tag the result is empty.
std::string FirstHeadingText(std::string_view html) {
  std::string openName;
  size_t start = 0;
  std::optional<std::string> text;
  ScanHtmlTags(html, [&](const HtmlTag& tag, std::string_view) {
    bool isHeading = tag.name.size() == 2 && tag.name[0] == 'h' && tag.name[1] >= '1' &&
                     tag.name[1] <= '6';
    if (text || !isHeading) return;
    if (openName.empty() && !tag.closing) {
      openName = tag.name;
      start = tag.end;
    } else if (tag.closing && tag.name == openName) {
      text = HtmlToPlainText(html.substr(start, tag.begin - start));
    }
  });
  return text.value_or(std::string());
}

// Empty pieces are dropped: "modem; dial;;" gives "modem" and "dial". The last piece has no
// semicolon, so its end is the list's size, and at = end + 1 then ends the loop.
std::vector<std::string> SplitKeywords(const std::string& list) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= list.size()) {
    size_t end = list.find(';', at);
    if (end == std::string::npos) end = list.size();
    std::string_view k = Trim(std::string_view(list).substr(at, end - at), kHtmlSpaces);
    if (!k.empty()) out.emplace_back(k);
    at = end + 1;
  }
  return out;
}

// Line numbers of positions that are asked for in document order: each call counts only the
// newlines since the previous one, so a document full of problems is still read in linear time.
class LineCounter {
 public:
  explicit LineCounter(std::string_view html) : html_(html) {}
  size_t LineOf(size_t pos) {
    pos = std::min(pos, html_.size());
    if (pos < counted_) {  // out of order: count again from the start
      counted_ = 0;
      line_ = 1;
    }
    line_ += size_t(std::count(html_.begin() + long(counted_), html_.begin() + long(pos), '\n'));
    counted_ = pos;
    return line_;
  }

 private:
  std::string_view html_;
  size_t counted_ = 0;
  size_t line_ = 1;
};

// Gathers topics in one pass: OnTag must get the tags in document order, then Finish is called
// once. At most one topic is open at a time, and open_ says whether topic_, element_, start_,
// innerStart_ and depth_ describe it. html_ is a view and file_ a reference, so both must outlive
// the collector.
class TopicCollector {
 public:
  TopicCollector(std::string_view html, HelpFile& file) : html_(html), file_(file), lines_(html) {}

  void OnTag(const HtmlTag& tag, std::string_view raw) {
    // Comes before the topic check so that a style element inside a topic also adds to the shared
    // sheet.
    if (tag.name == "style" && !tag.closing) file_.styleSheet.append(raw);
    if (tag.name == "title" && !tag.closing && file_.title.empty())
      file_.title = HtmlToPlainText(raw);
    if (open_) {
      InsideTopic(tag);
    } else if (!tag.closing && tag.Attr("data-context")) {
      StartTopic(tag);
    }
  }

  // A topic whose end tag never came is reported but kept, with everything up to the end of the
  // document as its content.
  void Finish() {
    if (!open_) return;
    Problem(start_,
            "the topic for help context " + std::to_string(topic_.context) + " is not closed");
    Close(html_.size());
  }

 private:
  void StartTopic(const HtmlTag& tag) {
    const std::string& value = *tag.Attr("data-context");
    uint32_t context = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), context);
    // from_chars skips no white space and takes no sign here, and a number beyond 32 bits sets ec.
    // The end check refuses trailing text, so "12a" is no context while "012" is 12.
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
      Problem(tag.begin, "data-context \"" + value +
                             "\" is not a help context number; the element is no topic");
      return;
    }
    topic_ = HelpTopic{};
    topic_.context = context;
    if (const std::string* id = tag.Attr("id")) topic_.id = *id;
    if (const std::string* k = tag.Attr("data-keywords")) topic_.keywords = SplitKeywords(*k);
    if (const std::string* t = tag.Attr("data-title"))
      topic_.title = std::string(Trim(*t, kHtmlSpaces));
    element_ = tag.name;
    start_ = tag.begin;
    innerStart_ = tag.end;
    depth_ = 1;
    open_ = true;
    // No closing tag will follow such an element, so waiting for one would swallow the rest of the
    // document. The topic is closed at once with empty content.
    if (tag.selfClosing || IsVoidHtmlElement(tag.name)) Close(tag.end);
  }

  void InsideTopic(const HtmlTag& tag) {
    if (!tag.closing && tag.Attr("data-context")) {
      Problem(tag.begin, "a topic inside the topic for help context " +
                             std::to_string(topic_.context) + " is part of that topic");
    }
    // Only tags named like the topic's own element move the depth. For a div topic holding one
    // inner div, depth_ goes 1, 2, 1, 0, and the topic ends at the second </div>; an unclosed <p>
    // inside does not matter.
    if (tag.name != element_ || tag.selfClosing) return;
    depth_ += tag.closing ? -1 : 1;
    if (depth_ == 0) Close(tag.begin);
  }

  void Close(size_t innerEnd) {
    topic_.html =
        std::string(html_.substr(innerStart_, std::max(innerEnd, innerStart_) - innerStart_));
    // A heading in the content replaces the data-title set by StartTopic; with neither, a topic
    // for context 7 is called "Topic 7".
    if (std::string heading = FirstHeadingText(topic_.html); !heading.empty())
      topic_.title = heading;
    if (topic_.title.empty()) topic_.title = "Topic " + std::to_string(topic_.context);
    // The move leaves topic_ unspecified, so StartTopic assigns a fresh HelpTopic before filling
    // it again.
    file_.topics.push_back(std::move(topic_));
    open_ = false;
  }

  void Problem(size_t pos, const std::string& text) {
    file_.problems.push_back("line " + std::to_string(lines_.LineOf(pos)) + ": " + text);
  }

  std::string_view html_;
  HelpFile& file_;
  LineCounter lines_;
  HelpTopic topic_;
  std::string element_;
  size_t start_ = 0;
  size_t innerStart_ = 0;
  int depth_ = 0;
  bool open_ = false;
};

}  // namespace

// Each tag becomes a space, so "one<br>two" does not run together. References are decoded only
// after the tags are gone; decoding first would turn "&lt;b&gt;" into a tag and lose it. A "<"
// that starts neither a declaration nor a tag stays as text.
std::string HtmlToPlainText(std::string_view html) {
  std::string text;
  size_t p = 0;
  while (p < html.size()) {
    if (html[p] == '<') {
      if (size_t after = SkipHtmlDeclaration(html, p); after != p) {
        p = after;
        continue;
      }
      if (std::optional<HtmlTag> tag = ReadHtmlTag(html, p)) {
        p = tag->end;
        // The content of script and style is code, not text, so reading resumes where that raw
        // text ends.
        if (!tag->closing && !tag->selfClosing && (tag->name == "script" || tag->name == "style")) {
          p = HtmlRawTextEnd(html, p, tag->name);
        }
        text += ' ';
        continue;
      }
    }
    text += html[p++];
  }
  std::string decoded = DecodeHtmlEntities(text);
  std::string out;
  for (char c : decoded) {
    if (IsHtmlSpace(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return std::string(Trim(out, kHtmlSpaces));
}

HelpFile ParseHelpFile(std::string_view html) {
  HelpFile file;
  TopicCollector collector(html, file);
  ScanHtmlTags(html, [&](const HtmlTag& tag, std::string_view raw) { collector.OnTag(tag, raw); });
  collector.Finish();
  // Has to follow Finish, which may add the only topic there is.
  if (file.title.empty() && !file.topics.empty()) file.title = file.topics.front().title;
  return file;
}

int HelpFile::IndexOfContext(uint32_t context) const {
  for (size_t i = 0; i < topics.size(); ++i) {
    if (topics[i].context == context) return int(i);
  }
  return -1;
}

int HelpFile::IndexOfId(std::string_view id) const {
  // Topics without an id store an empty one, so an empty search would match the first of those.
  if (id.empty()) return -1;
  for (size_t i = 0; i < topics.size(); ++i) {
    if (topics[i].id == id) return int(i);
  }
  return -1;
}

int HelpFile::ResolveLink(std::string_view href) const {
  href = Trim(href, kHtmlSpaces);
  if (href.size() < 2 || href[0] != '#') return -1;
  std::string_view target = href.substr(1);
  // An id wins over a context number: with a topic whose id is "2000", the link "#2000" goes there
  // even if another topic has context 2000.
  if (int byId = IndexOfId(target); byId >= 0) return byId;
  uint32_t context = 0;
  auto [end, ec] = std::from_chars(target.data(), target.data() + target.size(), context);
  if (ec != std::errc() || end != target.data() + target.size()) return -1;
  return IndexOfContext(context);
}

// Keywords are grouped by their lower-case form: "Modem" in topic 0 and "modem" in topic 2 give
// one entry, spelled "Modem", with topics 0 and 2.
std::vector<HelpKeyword> HelpFile::Keywords() const {
  std::vector<std::pair<std::string, HelpKeyword>> byKey;  // lower-case key, entry
  std::unordered_map<std::string, size_t> index;           // lower-case key -> its place in byKey
  for (size_t i = 0; i < topics.size(); ++i) {
    for (const std::string& k : topics[i].keywords) {
      std::string key = ToLowerAscii(k);
      // try_emplace copies key, which is why it can still be moved into byKey below. For a known
      // key, at->second is the place of its earlier entry.
      auto [at, added] = index.try_emplace(key, byKey.size());
      if (added) byKey.push_back({std::move(key), HelpKeyword{k, {}}});
      std::vector<size_t>& found = byKey[at->second].second.topics;
      // Topics are visited in rising order, so comparing with the last index is enough to keep a
      // topic that lists a keyword twice from appearing twice.
      if (found.empty() || found.back() != i) found.push_back(i);
    }
  }
  std::stable_sort(byKey.begin(), byKey.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<HelpKeyword> out;
  out.reserve(byKey.size());
  for (auto& e : byKey) out.push_back(std::move(e.second));
  return out;
}

HelpFileLoad LoadHelpFile(const std::string& hostPath) {
  HelpFileLoad load;
  // O_NONBLOCK: opening a FIFO or a device under a help file's name must not wait for a writer.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return load;
  struct stat st {};
  // fstat asks about the opened descriptor, so the file checked is the file read. An oversized
  // regular file is reported as NoTopics, anything that is not a regular file as CannotOpen.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > kMaxHelpFileBytes) {
    ::close(fd);
    load.status = fd >= 0 && S_ISREG(st.st_mode) ? HelpFileStatus::NoTopics
                                                 : HelpFileStatus::CannotOpen;
    return load;
  }
  std::string text;
  char buf[1 << 16];
  ssize_t n;
  // The size is tested again because the file may grow after fstat; text can exceed the limit by
  // at most one buffer.
  while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() <= kMaxHelpFileBytes)
    text.append(buf, size_t(n));
  ::close(fd);
  // A read error leaves the initial status, CannotOpen, and the partial text is not parsed.
  if (n < 0) return load;
  load.file = ParseHelpFile(text);
  load.file.resourceDirectory = HelpResourceDirectory(hostPath);
  load.status = load.file.topics.empty() ? HelpFileStatus::NoTopics : HelpFileStatus::Ok;
  return load;
}

}  // namespace zelp
