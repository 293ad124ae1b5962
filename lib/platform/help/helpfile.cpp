#include "platform/help/helpfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/asciicase.h"

namespace zelp {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

std::string LowerCopy(std::string_view s) { return ToLowerAscii(s); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// ---- Character references ----

struct NamedEntity {
  const char* name;
  const char* text;
};

constexpr NamedEntity kEntities[] = {
    {"amp", "&"},  {"lt", "<"},  {"gt", ">"},  {"quot", "\""}, {"apos", "'"},
    {"nbsp", "\xC2\xA0"}, {"copy", "\xC2\xA9"}, {"reg", "\xC2\xAE"}, {"ndash", "\xE2\x80\x93"},
    {"mdash", "\xE2\x80\x94"}, {"hellip", "\xE2\x80\xA6"},
};

void AppendUtf8(std::string& out, uint32_t cp) {
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | cp >> 6);
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | cp >> 12);
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | cp >> 18);
    out += char(0x80 | (cp >> 12 & 0x3F));
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

// Decodes the reference at s[0] == '&'; returns the characters used (0: not a reference).
size_t DecodeReference(std::string_view s, std::string& out) {
  size_t semi = s.find(';');
  if (semi == std::string_view::npos || semi < 2 || semi > 10) return 0;
  std::string_view body = s.substr(1, semi - 1);
  if (body[0] == '#') {
    bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    std::string_view digits = body.substr(hex ? 2 : 1);
    uint32_t cp = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return 0;
    AppendUtf8(out, cp);
    return semi + 1;
  }
  for (const NamedEntity& e : kEntities) {
    if (body == e.name) {
      out += e.text;
      return semi + 1;
    }
  }
  return 0;
}

std::string DecodeEntities(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (size_t used = DecodeReference(s.substr(i), out)) {
        i += used - 1;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// ---- Tags ----

struct Tag {
  std::string name;  // lower case
  bool closing = false;
  bool selfClosing = false;
  std::vector<std::pair<std::string, std::string>> attrs;  // names lower case, values decoded
  size_t begin = 0;  // the '<'
  size_t end = 0;    // just past the '>'

  const std::string* Attr(std::string_view n) const {
    for (const auto& [k, v] : attrs) {
      if (k == n) return &v;
    }
    return nullptr;
  }
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

void ReadAttributes(std::string_view html, size_t& p, Tag& tag) {
  while (p < html.size() && html[p] != '>') {
    if (IsSpace(html[p])) {
      ++p;
      continue;
    }
    if (html[p] == '/') {
      tag.selfClosing = p + 1 < html.size() && html[p + 1] == '>';
      ++p;
      continue;
    }
    size_t nameStart = p;
    while (p < html.size() && !IsSpace(html[p]) && html[p] != '=' && html[p] != '>' && html[p] != '/') ++p;
    if (p == nameStart) ++p;  // a stray '=' or the like
    std::string name = LowerCopy(html.substr(nameStart, p - nameStart));
    while (p < html.size() && IsSpace(html[p])) ++p;
    std::string value;
    if (p < html.size() && html[p] == '=') {
      ++p;
      while (p < html.size() && IsSpace(html[p])) ++p;
      if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
        char quote = html[p++];
        size_t close = html.find(quote, p);
        if (close == std::string_view::npos) close = html.size();
        value = DecodeEntities(html.substr(p, close - p));
        p = std::min(close + 1, html.size());
      } else {
        size_t start = p;
        while (p < html.size() && !IsSpace(html[p]) && html[p] != '>') ++p;
        value = DecodeEntities(html.substr(start, p - start));
      }
    }
    if (!name.empty()) tag.attrs.emplace_back(std::move(name), std::move(value));
  }
}

// The tag at html[p] == '<', or nothing when the '<' starts no tag (it is then text).
std::optional<Tag> ReadTag(std::string_view html, size_t p) {
  Tag tag;
  tag.begin = p++;
  if (p < html.size() && html[p] == '/') {
    tag.closing = true;
    ++p;
  }
  if (p >= html.size() || !std::isalpha(static_cast<unsigned char>(html[p]))) return std::nullopt;
  size_t nameStart = p;
  while (p < html.size() && IsNameChar(html[p])) ++p;
  tag.name = LowerCopy(html.substr(nameStart, p - nameStart));
  ReadAttributes(html, p, tag);
  tag.end = std::min(p + 1, html.size());
  return tag;
}

bool IsVoidElement(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img",
                                               "input", "link", "meta", "source", "track", "wbr"};
  return std::find(std::begin(kVoid), std::end(kVoid), name) != std::end(kVoid);
}

bool IsRawTextElement(std::string_view name) {
  return name == "script" || name == "style" || name == "title" || name == "textarea";
}

// Where the raw text of element `name` that starts at p ends (the '<' of its end tag, or the end).
size_t RawTextEnd(std::string_view html, size_t p, std::string_view name) {
  while ((p = html.find("</", p)) != std::string_view::npos) {
    std::string_view candidate = html.substr(p + 2, name.size());
    if (candidate.size() == name.size() && LowerCopy(candidate) == name) return p;
    p += 2;
  }
  return html.size();
}

// Skips a comment, doctype or processing instruction at html[p] == '<'; returns the position
// after it, or p when there is none there.
size_t SkipMarkupDeclaration(std::string_view html, size_t p) {
  if (html.substr(p, 4) == "<!--") {
    size_t end = html.find("-->", p + 4);
    return end == std::string_view::npos ? html.size() : end + 3;
  }
  if (html.substr(p, 2) == "<!" || html.substr(p, 2) == "<?") {
    size_t end = html.find('>', p);
    return end == std::string_view::npos ? html.size() : end + 1;
  }
  return p;
}

// Calls onTag for every tag of html in order, skipping comments and the text of raw-text elements;
// onTag returns the raw text of such an element through its second argument.
template <typename OnTag>
void ScanTags(std::string_view html, OnTag onTag) {
  size_t p = 0;
  while ((p = html.find('<', p)) != std::string_view::npos) {
    if (size_t after = SkipMarkupDeclaration(html, p); after != p) {
      p = after;
      continue;
    }
    std::optional<Tag> tag = ReadTag(html, p);
    if (!tag) {
      ++p;
      continue;
    }
    p = tag->end;
    std::string_view raw;
    if (!tag->closing && !tag->selfClosing && IsRawTextElement(tag->name)) {
      size_t rawEnd = RawTextEnd(html, p, tag->name);
      raw = html.substr(p, rawEnd - p);
      p = rawEnd;
    }
    onTag(*tag, raw);
  }
}

std::string FirstHeadingText(std::string_view html) {
  std::string openName;
  size_t start = 0;
  std::optional<std::string> text;
  ScanTags(html, [&](const Tag& tag, std::string_view) {
    bool isHeading = tag.name.size() == 2 && tag.name[0] == 'h' && tag.name[1] >= '1' && tag.name[1] <= '6';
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

std::vector<std::string> SplitKeywords(const std::string& list) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at <= list.size()) {
    size_t end = list.find(';', at);
    if (end == std::string::npos) end = list.size();
    std::string_view k = Trim(std::string_view(list).substr(at, end - at));
    if (!k.empty()) out.emplace_back(k);
    at = end + 1;
  }
  return out;
}

size_t LineOf(std::string_view html, size_t pos) {
  return size_t(std::count(html.begin(), html.begin() + long(pos), '\n')) + 1;
}

// Builds the topics while ScanTags walks the document.
class TopicCollector {
 public:
  TopicCollector(std::string_view html, HelpFile& file) : html_(html), file_(file) {}

  void OnTag(const Tag& tag, std::string_view raw) {
    if (tag.name == "style" && !tag.closing) file_.styleSheet.append(raw);
    if (tag.name == "title" && !tag.closing && file_.title.empty()) file_.title = HtmlToPlainText(raw);
    if (open_) {
      InsideTopic(tag);
    } else if (!tag.closing && tag.Attr("data-context")) {
      StartTopic(tag);
    }
  }

  void Finish() {
    if (!open_) return;
    Problem(start_, "the topic for help context " + std::to_string(topic_.context) + " is not closed");
    Close(html_.size());
  }

 private:
  void StartTopic(const Tag& tag) {
    const std::string& value = *tag.Attr("data-context");
    uint32_t context = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), context);
    if (value.empty() || ec != std::errc() || end != value.data() + value.size()) {
      Problem(tag.begin, "data-context \"" + value + "\" is not a help context number; the element is no topic");
      return;
    }
    topic_ = HelpTopic{};
    topic_.context = context;
    if (const std::string* id = tag.Attr("id")) topic_.id = *id;
    if (const std::string* k = tag.Attr("data-keywords")) topic_.keywords = SplitKeywords(*k);
    if (const std::string* t = tag.Attr("data-title")) topic_.title = std::string(Trim(*t));
    element_ = tag.name;
    start_ = tag.begin;
    innerStart_ = tag.end;
    depth_ = 1;
    open_ = true;
    if (tag.selfClosing || IsVoidElement(tag.name)) Close(tag.end);
  }

  void InsideTopic(const Tag& tag) {
    if (!tag.closing && tag.Attr("data-context")) {
      Problem(tag.begin, "a topic inside the topic for help context " + std::to_string(topic_.context) +
                             " is part of that topic");
    }
    if (tag.name != element_ || tag.selfClosing) return;
    depth_ += tag.closing ? -1 : 1;
    if (depth_ == 0) Close(tag.begin);
  }

  void Close(size_t innerEnd) {
    topic_.html = std::string(html_.substr(innerStart_, std::max(innerEnd, innerStart_) - innerStart_));
    if (std::string heading = FirstHeadingText(topic_.html); !heading.empty()) topic_.title = heading;
    if (topic_.title.empty()) topic_.title = "Topic " + std::to_string(topic_.context);
    file_.topics.push_back(std::move(topic_));
    open_ = false;
  }

  void Problem(size_t pos, const std::string& text) {
    file_.problems.push_back("line " + std::to_string(LineOf(html_, pos)) + ": " + text);
  }

  std::string_view html_;
  HelpFile& file_;
  HelpTopic topic_;
  std::string element_;
  size_t start_ = 0;
  size_t innerStart_ = 0;
  int depth_ = 0;
  bool open_ = false;
};

}  // namespace

std::string HtmlToPlainText(std::string_view html) {
  std::string text;
  size_t p = 0;
  while (p < html.size()) {
    if (html[p] == '<') {
      if (size_t after = SkipMarkupDeclaration(html, p); after != p) {
        p = after;
        continue;
      }
      if (std::optional<Tag> tag = ReadTag(html, p)) {
        p = tag->end;
        if (!tag->closing && !tag->selfClosing && (tag->name == "script" || tag->name == "style")) {
          p = RawTextEnd(html, p, tag->name);
        }
        text += ' ';
        continue;
      }
    }
    text += html[p++];
  }
  std::string decoded = DecodeEntities(text);
  std::string out;
  for (char c : decoded) {
    if (IsSpace(c)) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += c;
    }
  }
  return std::string(Trim(out));
}

HelpFile ParseHelpFile(std::string_view html) {
  HelpFile file;
  TopicCollector collector(html, file);
  ScanTags(html, [&](const Tag& tag, std::string_view raw) { collector.OnTag(tag, raw); });
  collector.Finish();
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
  if (id.empty()) return -1;
  for (size_t i = 0; i < topics.size(); ++i) {
    if (topics[i].id == id) return int(i);
  }
  return -1;
}

int HelpFile::ResolveLink(std::string_view href) const {
  href = Trim(href);
  if (href.size() < 2 || href[0] != '#') return -1;
  std::string_view target = href.substr(1);
  if (int byId = IndexOfId(target); byId >= 0) return byId;
  uint32_t context = 0;
  auto [end, ec] = std::from_chars(target.data(), target.data() + target.size(), context);
  if (ec != std::errc() || end != target.data() + target.size()) return -1;
  return IndexOfContext(context);
}

std::vector<HelpKeyword> HelpFile::Keywords() const {
  std::vector<std::pair<std::string, HelpKeyword>> byKey;  // lower-case key, entry
  for (size_t i = 0; i < topics.size(); ++i) {
    for (const std::string& k : topics[i].keywords) {
      std::string key = LowerCopy(k);
      auto it = std::find_if(byKey.begin(), byKey.end(), [&](const auto& e) { return e.first == key; });
      if (it == byKey.end()) {
        byKey.push_back({key, HelpKeyword{k, {}}});
        it = byKey.end() - 1;
      }
      if (it->second.topics.empty() || it->second.topics.back() != i) it->second.topics.push_back(i);
    }
  }
  std::stable_sort(byKey.begin(), byKey.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<HelpKeyword> out;
  for (auto& e : byKey) out.push_back(std::move(e.second));
  return out;
}

HelpFileLoad LoadHelpFile(const std::string& hostPath) {
  HelpFileLoad load;
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return load;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || size_t(st.st_size) > kMaxHelpFileBytes) {
    ::close(fd);
    load.status = fd >= 0 && S_ISREG(st.st_mode) ? HelpFileStatus::NoTopics : HelpFileStatus::CannotOpen;
    return load;
  }
  std::string text;
  char buf[1 << 16];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0 && text.size() <= kMaxHelpFileBytes) text.append(buf, size_t(n));
  ::close(fd);
  if (n < 0) return load;
  load.file = ParseHelpFile(text);
  load.status = load.file.topics.empty() ? HelpFileStatus::NoTopics : HelpFileStatus::Ok;
  return load;
}

}  // namespace zelp
