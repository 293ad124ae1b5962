// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/vcardcontacts.h"

#include <array>
#include <atomic>
#include <string>

#include "dialer/app/contactnames.h"
#include "dialer/app/phonelistfile.h"
#include "dialer/app/vcardlibrary.h"
#include "platform/asciicase.h"

namespace zelp {
namespace {

// The parser's library, which the public calls below have loaded before anything here runs.
const VCardLibrary& Parser() { return *LoadedVCardLibrary(); }

// The parser's own warnings, counted while it runs instead of printed on stderr (GLib's default
// for a library's domain), where they would bury the one message the import gives.
class ParserWarnings {
 public:
  ParserWarnings()
      : handler_(g_log_set_handler(
            kDomain,
            static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                        G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO | G_LOG_LEVEL_DEBUG),
            &ParserWarnings::Heard, &count_)) {}
  ~ParserWarnings() { g_log_remove_handler(kDomain, handler_); }
  ParserWarnings(const ParserWarnings&) = delete;
  ParserWarnings& operator=(const ParserWarnings&) = delete;
  size_t Count() const { return count_.load(); }

 private:
  static constexpr const char* kDomain = "libebook-contacts";
  static void Heard(const gchar*, GLogLevelFlags, const gchar*, gpointer count) {
    ++*static_cast<std::atomic<size_t>*>(count);
  }
  std::atomic<size_t> count_{0};
  guint handler_;
};

// The TYPE values that give a number its kind, in the order a card's several types are looked at.
struct KindType {
  const char* type;
  const char* kind;
};
constexpr std::array kKindTypes = {
    KindType{"CELL", "mobile"}, KindType{"FAX", "fax"},   KindType{"PAGER", "pager"},
    KindType{"HOME", "home"},   KindType{"WORK", "work"}, KindType{"CAR", "car"},
};

// The attribute's values joined again: a TEL URI's ";ext=" splits it into several.
std::string AttributeText(EVCardAttribute* attribute) {
  std::string text;
  for (GList* value = Parser().attributeValues(attribute); value; value = value->next) {
    if (value != Parser().attributeValues(attribute)) text += ';';
    if (value->data) text += static_cast<const char*>(value->data);
  }
  return text;
}

// "given additional family" from N's family;given;additional;prefix;suffix.
std::string NameFromN(EVCardAttribute* attribute) {
  std::vector<std::string> parts;
  for (GList* value = Parser().attributeValues(attribute); value; value = value->next)
    parts.emplace_back(static_cast<const char*>(value->data));
  std::string name;
  for (size_t index : {size_t{3}, size_t{1}, size_t{2}, size_t{0}, size_t{4}}) {
    if (index >= parts.size() || parts[index].empty()) continue;
    if (!name.empty()) name += ' ';
    name += parts[index];
  }
  return name;
}

// A 4.0 tel: URI's number, without its parameters (";ext=", ";phone-context=").
std::string NumberOfTel(std::string value) {
  if (StartsWithNoCaseAscii(value, "tel:")) {
    value.erase(0, 4);
    if (size_t parameters = value.find(';'); parameters != std::string::npos)
      value.erase(parameters);
  }
  return TrimmedContactText(value);
}

// The TYPE values, a quoted list ("work,fax", as 4.0 and some 3.0 exporters write) split too.
bool HasType(EVCardAttribute* attribute, std::string_view type) {
  if (Parser().attributeHasType(attribute, std::string(type).c_str())) return true;
  for (GList* value = Parser().attributeParam(attribute, "TYPE"); value; value = value->next) {
    std::string_view list = value->data ? static_cast<const char*>(value->data) : "";
    while (!list.empty()) {
      const size_t comma = list.find(',');
      if (EqualsNoCaseAscii(list.substr(0, comma), type)) return true;
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
  }
  return false;
}

std::string KindOf(EVCardAttribute* attribute) {
  for (const KindType& kind : kKindTypes)
    if (HasType(attribute, kind.type)) return kind.kind;
  return "";
}

// "[group.]NAME" before the parameters or the value, each part of letters, digits, '-' and '_'.
bool WellFormedAttributeLine(std::string_view line) {
  const size_t end = line.find_first_of(";:");
  if (end == std::string_view::npos) return false;
  std::string_view name = line.substr(0, end);
  if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
    if (dot == 0) return false;
    name.remove_prefix(dot + 1);
  }
  if (name.empty()) return false;
  for (char c : line.substr(0, end))
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c) && c != '-' && c != '_' && c != '.') return false;
  return name.find('.') == std::string_view::npos;
}

// The properties a card is read for, and the lines that frame it. Every other one (a photo of
// megabytes, an address, a note) is left out before the parser, which need not decode it.
bool PropertyTheImportReads(std::string_view line) {
  std::string_view name = line.substr(0, line.find_first_of(";:"));
  if (const size_t dot = name.find('.'); dot != std::string_view::npos) name.remove_prefix(dot + 1);
  for (std::string_view read : {"BEGIN", "END", "VERSION", "FN", "N", "ORG", "TEL"})
    if (EqualsNoCaseAscii(name, read)) return true;
  return false;
}

// A parameter in parentheses, as phones write a label of the user's own
// ("TEL;X-CUSTOM(CHARSET=UTF-8,ENCODING=QUOTED-PRINTABLE,Label):..."), is left out: the parser
// reads on past the line's end for it and takes the next line's text for the value.
std::string WithoutParenthesisedParameters(std::string_view line) {
  const size_t colon = line.find(':');
  const std::string_view head = line.substr(0, colon);
  if (head.find_first_of("()") == std::string_view::npos) return std::string(line);
  std::string kept;
  for (size_t start = 0; start <= head.size();) {
    size_t end = head.find(';', start);
    if (end == std::string_view::npos) end = head.size();
    const std::string_view part = head.substr(start, end - start);
    if (part.find_first_of("()") == std::string_view::npos) {
      if (!kept.empty()) kept += ';';
      kept += part;
    }
    start = end + 1;
  }
  if (colon != std::string_view::npos) kept += line.substr(colon);
  return kept;
}

// A 2.1 QUOTED-PRINTABLE value may go on over several lines, each but the last ending in "="
// (a soft line break, which the parser does not join): the lines are joined first.
bool QuotedPrintableGoesOn(std::string_view line) {
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || line.empty() || line.back() != '=') return false;
  const std::string head = ToUpperAscii(line.substr(0, colon));
  return head.find("QUOTED-PRINTABLE") != std::string::npos;
}

void ReadCard(std::string& card, std::vector<Contact>& contacts) {
  // The parser takes a C string: a NUL would end the card inside an attribute, which the
  // library does not free. It reads as a space, as it does in the phone list.
  for (char& c : card)
    if (c == '\0') c = ' ';
  // Bytes that are not UTF-8 leak in the parser too; a file read through ReadContactFile is
  // UTF-8 already, so only other callers' text changes here.
  gchar* valid = g_utf8_make_valid(card.c_str(), static_cast<gssize>(card.size()));
  EVCard* vcard = Parser().newFromString(valid);
  g_free(valid);
  if (!vcard) return;
  Contact contact;
  std::string fn, n, org;
  for (GList* item = Parser().attributes(vcard); item; item = item->next) {
    auto* attribute = static_cast<EVCardAttribute*>(item->data);
    const char* name = Parser().attributeName(attribute);
    if (!name) continue;
    if (EqualsNoCaseAscii(name, "FN") && fn.empty())
      fn = TrimmedContactText(AttributeText(attribute));
    else if (EqualsNoCaseAscii(name, "N") && n.empty())
      n = TrimmedContactText(NameFromN(attribute));
    else if (EqualsNoCaseAscii(name, "ORG") && org.empty()) {
      GList* values = Parser().attributeValues(attribute);
      if (values && values->data) org = TrimmedContactText(static_cast<const char*>(values->data));
    } else if (EqualsNoCaseAscii(name, "TEL")) {
      std::string number = NumberOfTel(AttributeText(attribute));
      if (!number.empty()) contact.numbers.push_back({std::move(number), KindOf(attribute)});
    }
  }
  Parser().unref(vcard);
  contact.name = !fn.empty() ? fn : !n.empty() ? n : org;
  if (!contact.numbers.empty()) contacts.push_back(std::move(contact));
}

void AddAttribute(EVCard* vcard, const char* name, const std::string& value) {
  EVCardAttribute* attribute = Parser().newAttribute(nullptr, name);
  Parser().addAttributeWithValue(vcard, attribute, value.c_str());
}

}  // namespace

std::vector<Contact> ContactsFromVCards(std::string_view text, size_t* malformed) {
  std::vector<Contact> contacts;
  if (!LoadedVCardLibrary()) return contacts;
  const ParserWarnings warnings;
  size_t numbers = 0;
  std::string card;
  bool inCard = false;
  bool lineKept = false;
  size_t start = 0;
  // The next line without its break (CR LF, LF or a CR alone: the parser ends a line at each),
  // and without spaces at its end.
  auto nextLine = [&]() {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
    return line;
  };
  while (start < text.size()) {
    std::string_view line = nextLine();
    std::string_view bare = line;
    while (!bare.empty() && bare.back() == ' ') bare.remove_suffix(1);
    if (!inCard) {
      if (EqualsNoCaseAscii(bare, "BEGIN:VCARD")) {
        inCard = true;
        card.assign(bare);
        card += "\r\n";
        lineKept = false;
      }
      continue;
    }
    // A line the parser would refuse is left out before it sees it: the library leaks what it
    // read of a line whose name it rejects. A folded line's continuation goes with its line.
    const bool continuation = !line.empty() && (line[0] == ' ' || line[0] == '\t');
    if (continuation ? !lineKept : !WellFormedAttributeLine(bare)) {
      lineKept = lineKept && continuation;
      continue;
    }
    if (!continuation && !PropertyTheImportReads(bare)) {
      lineKept = false;
      while (QuotedPrintableGoesOn(bare) && start < text.size()) bare = nextLine();
      continue;
    }
    lineKept = true;
    if (continuation) card.append(bare);
    else card.append(WithoutParenthesisedParameters(bare));
    // The soft line break's lines, "=" and the break taken out.
    while (QuotedPrintableGoesOn(bare) && start < text.size()) {
      card.pop_back();
      bare = nextLine();
      while (!bare.empty() && bare.back() == ' ') bare.remove_suffix(1);
      card.append(bare);
    }
    card += "\r\n";
    if (EqualsNoCaseAscii(bare, "END:VCARD")) {
      const size_t before = contacts.size();
      ReadCard(card, contacts);
      inCard = false;
      card.clear();
      if (contacts.size() > before &&
          (numbers += contacts.back().numbers.size()) > kMostImportedNumbers)
        break;
    }
  }
  if (malformed) *malformed = warnings.Count();
  return contacts;
}

std::string VCardsOf(const std::vector<PhoneListEntry>& entries) {
  std::string text;
  if (!LoadedVCardLibrary()) return text;
  for (const PhoneListEntry& entry : entries) {
    const NameAndKind named = SplitKindFromName(std::string(entry.name.View()));
    EVCard* vcard = Parser().newCard();
    // Attributes are added in front: the last added comes first in the card.
    EVCardAttribute* tel = Parser().newAttribute(nullptr, "TEL");
    for (const KindType& kind : kKindTypes)
      if (named.kind == kind.kind)
        Parser().addParamWithValue(tel, Parser().newParam("TYPE"), kind.type);
    Parser().addAttributeWithValue(vcard, tel, std::string(entry.number.View()).c_str());
    if (!named.name.empty()) {
      EVCardAttribute* n = Parser().newAttribute(nullptr, "N");
      Parser().addValue(n, named.name.c_str());
      for (int i = 0; i < 4; ++i) Parser().addValue(n, "");
      Parser().addAttribute(vcard, n);
      // FN is the entry's whole name, so that an import gives back the same entry.
      AddAttribute(vcard, "FN", std::string(entry.name.View()));
    }
    AddAttribute(vcard, "VERSION", "3.0");
    gchar* card = Parser().toString(vcard, EVC_FORMAT_VCARD_30);
    text += card;
    text += "\r\n";
    g_free(card);
    Parser().unref(vcard);
  }
  return text;
}

std::string VCardParserProblem() { return LoadedVCardLibrary() ? "" : VCardLibraryError(); }

}  // namespace zelp
