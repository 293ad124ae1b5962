// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/htmlscan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <iterator>

#include "platform/asciicase.h"

namespace zelp {
namespace {

// Turns HTML text into tags and decoded characters without building a tree. ReadHtmlTag starts at
// a '<', reads the name and hands its position to ReadAttributes, which moves it on to the '>'.
// Attribute values pass through DecodeHtmlEntities, which tries DecodeHtmlReference at each '&'
// and copies the '&' as it stands when the answer is 0. Nothing is kept between calls: positions
// are offsets into the caller's text, and a tag, comment or raw text left unfinished runs to the
// end of that text.
struct NamedEntity {
  const char* name;
  const char* text;
};

// Names match exactly, case included, so "&AMP;" stays as typed. A name longer than nine
// characters would never match here, because DecodeHtmlReference looks for the ';' no further than
// index 10.
constexpr NamedEntity kEntities[] = {
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", "\xC2\xA0"},
    {"copy", "\xC2\xA9"},
    {"reg", "\xC2\xAE"},
    {"ndash", "\xE2\x80\x93"},
    {"mdash", "\xE2\x80\x94"},
    {"hellip", "\xE2\x80\xA6"},
};

void AppendUtf8(std::string& out, uint32_t cp) {
  // Zero, surrogates and values past U+10FFFF become U+FFFD, which keeps the output valid UTF-8.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | cp >> 6);
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // For example 0x2014 gives E2 (top bits 2), 80 (middle six bits 0) and 94 (low six bits 0x14).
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

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

void ReadAttributes(std::string_view html, size_t& p, HtmlTag& tag) {
  while (p < html.size() && html[p] != '>') {
    if (IsHtmlSpace(html[p])) {
      ++p;
      continue;
    }
    if (html[p] == '/') {
      // Only a '/' directly before the '>' counts; one between attributes is skipped like a space.
      tag.selfClosing = p + 1 < html.size() && html[p + 1] == '>';
      ++p;
      continue;
    }
    size_t nameStart = p;
    while (p < html.size() && !IsHtmlSpace(html[p]) && html[p] != '=' && html[p] != '>' &&
           html[p] != '/')
      ++p;
    // Without this step the outer loop would stay on the same '=' forever; the '=' becomes the
    // name itself.
    if (p == nameStart) ++p;  // a stray '=' or the like
    std::string name = ToLowerAscii(html.substr(nameStart, p - nameStart));
    while (p < html.size() && IsHtmlSpace(html[p])) ++p;
    std::string value;
    if (p < html.size() && html[p] == '=') {
      ++p;
      while (p < html.size() && IsHtmlSpace(html[p])) ++p;
      if (p < html.size() && (html[p] == '"' || html[p] == '\'')) {
        char quote = html[p++];
        size_t close = html.find(quote, p);
        // A quote that is never closed takes the rest of the text as its value, and the min below
        // keeps p within bounds.
        if (close == std::string_view::npos) close = html.size();
        value = DecodeHtmlEntities(html.substr(p, close - p));
        p = std::min(close + 1, html.size());
      } else {
        // An unquoted value may contain '/', so <a href=x/> yields "x/" and is not self-closing.
        size_t start = p;
        while (p < html.size() && !IsHtmlSpace(html[p]) && html[p] != '>') ++p;
        value = DecodeHtmlEntities(html.substr(start, p - start));
      }
    }
    // Repeated names are all kept in order; HtmlTag::Attr returns the first.
    if (!name.empty()) tag.attrs.emplace_back(std::move(name), std::move(value));
  }
}

}  // namespace

size_t DecodeHtmlReference(std::string_view s, std::string& out) {
  size_t semi = s.substr(0, 11).find(';');  // no reference is longer: a run of '&' stays linear
  if (semi == std::string_view::npos || semi < 2 || semi > 10) return 0;
  std::string_view body = s.substr(1, semi - 1);
  if (body[0] == '#') {
    bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
    std::string_view digits = body.substr(hex ? 2 : 1);
    uint32_t cp = 0;
    auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
    // Every character must be a digit of the base: "&#x;" has none and "&#12a;" stops at the 'a',
    // so both stay text.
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

std::string DecodeHtmlEntities(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      if (size_t used = DecodeHtmlReference(s.substr(i), out)) {
        // The loop's own ++i makes the last step. Decoded text is not scanned again, so "&amp;lt;"
        // becomes "&lt;" and not "<".
        i += used - 1;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::optional<HtmlTag> ReadHtmlTag(std::string_view html, size_t p) {
  HtmlTag tag;
  tag.begin = p++;
  if (p < html.size() && html[p] == '/') {
    tag.closing = true;
    ++p;
  }
  // A letter must follow "<" or "</", so the '<' in "a < b" or "<3" is left as text.
  if (p >= html.size() || !std::isalpha(static_cast<unsigned char>(html[p]))) return std::nullopt;
  size_t nameStart = p;
  while (p < html.size() && IsNameChar(html[p])) ++p;
  tag.name = ToLowerAscii(html.substr(nameStart, p - nameStart));
  ReadAttributes(html, p, tag);
  tag.end = std::min(p + 1, html.size());
  return tag;
}

bool IsVoidHtmlElement(std::string_view name) {
  static constexpr std::string_view kVoid[] = {"area",   "base",  "br",    "col",  "embed",
                                               "hr",     "img",   "input", "link", "meta",
                                               "source", "track", "wbr"};
  return std::find(std::begin(kVoid), std::end(kVoid), name) != std::end(kVoid);
}

bool IsRawTextHtmlElement(std::string_view name) {
  return name == "script" || name == "style" || name == "title" || name == "textarea";
}

size_t HtmlRawTextEnd(std::string_view html, size_t p, std::string_view name) {
  while ((p = html.find("</", p)) != std::string_view::npos) {
    // The find above guarantees that p + 2 is within the text, so substr cannot throw; near the
    // end the candidate may be too short, hence the size test.
    std::string_view candidate = html.substr(p + 2, name.size());
    if (candidate.size() == name.size() && ToLowerAscii(candidate) == name) return p;
    p += 2;
  }
  return html.size();
}

size_t SkipHtmlDeclaration(std::string_view html, size_t p) {
  // Comments are tested before the general "<!" case, which would end <!-- <b> --> at the first
  // '>'.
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

}  // namespace zelp
