// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/contactnames.h"

#include <array>
#include <map>

namespace zelp {
namespace {

// The labels SplitKindFromName recognises; text in parentheses that is not among them stays part
// of the name.
constexpr std::array<std::string_view, 7> kKinds = {"mobile", "home", "work", "fax",
                                                    "pager",  "car",  "other"};

}  // namespace

// Makes the text fit on one line: line breaks and tabs become spaces one for one, then the ends
// are trimmed. Spaces inside are kept, and text of blanks alone gives "".
std::string TrimmedContactText(std::string_view text) {
  std::string line;
  line.reserve(text.size());
  for (char c : text) line += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
  const size_t first = line.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

// Gives one name per number, in the same order. A single number takes the plain name, without its
// kind.
std::vector<std::string> EntryNamesOf(const Contact& contact) {
  std::vector<std::string> names;
  if (contact.numbers.size() == 1) {
    names.push_back(contact.name);
    return names;
  }
  // Two numbers of one kind are told apart by their place: "Ann (home)", "Ann (home 2)".
  std::map<std::string, int> seen;
  for (const ContactNumber& number : contact.numbers) {
    // A missing kind counts as "other", so both share one numbering.
    const std::string kind = number.kind.empty() ? "other" : number.kind;
    const int count = ++seen[kind];
    std::string label = count == 1 ? kind : kind + " " + std::to_string(count);
    names.push_back(contact.name.empty() ? std::string() : contact.name + " (" + label + ")");
  }
  return names;
}

// Undoes the labels of EntryNamesOf: in "Ann (home 2)" the label is "home 2", the part from the
// space is dropped, and the result is "Ann" with "home". "Ann (Smith)" comes back whole.
NameAndKind SplitKindFromName(const std::string& name) {
  if (name.size() < 4 || name.back() != ')') return {name, ""};
  const size_t open = name.rfind(" (");
  if (open == std::string::npos) return {name, ""};
  std::string label = name.substr(open + 2, name.size() - open - 3);
  if (size_t space = label.find(' '); space != std::string::npos) label.erase(space);
  for (std::string_view kind : kKinds)
    if (label == kind) return {name.substr(0, open), label == "other" ? "" : label};
  return {name, ""};
}

}  // namespace zelp
