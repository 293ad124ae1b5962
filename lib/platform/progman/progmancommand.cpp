// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Parsing Program Manager's command strings.
#include "platform/progman/progmancommand.h"

#include <algorithm>
#include <cctype>

#include "platform/asciitext.h"

namespace zelp {
namespace {

// Blanks between a command's parts; a command may span lines.
constexpr std::string_view kCommandBlanks = " \t\r\n";

// A cursor over the command text. It views the text without copying it, so the text must outlive
// the reader. Nothing is ever rewound after a failure, because one failure ends the whole parse.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // When only blanks are left the search gives npos; the minimum turns that into the text's size,
  // so that AtEnd holds.
  void SkipBlanks() { at_ = std::min(text_.find_first_not_of(kCommandBlanks, at_), text_.size()); }
  bool AtEnd() const { return at_ >= text_.size(); }
  // The NUL at the end makes Take of any punctuation fail there without a check of its own.
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  // A verb: letters and digits up to "(" or "]".
  std::string Verb() {
    std::string verb;
    while (!AtEnd() && (std::isalnum(static_cast<unsigned char>(Peek())) || Peek() == '_'))
      verb += text_[at_++];
    return verb;
  }
  // One argument, up to the "," or ")" that ends it (not taken).
  std::optional<std::string> Argument() {
    SkipBlanks();
    if (Take('"')) {
      std::string value;
      for (;;) {
        if (AtEnd()) return std::nullopt;  // unterminated quote
        char c = text_[at_++];
        // A second quote right after the first is taken and the loop goes on with one quote added:
        // "a""b" gives a"b. A quote followed by anything else closes the argument.
        if (c == '"' && !Take('"')) break;
        value += c;
      }
      SkipBlanks();
      return value;
    }
    std::string value;
    while (!AtEnd() && Peek() != ',' && Peek() != ')') {
      // If the text runs out instead, the value is returned and Command refuses it for want of ","
      // or ")".
      if (Peek() == '"' || Peek() == '(' || Peek() == '[' || Peek() == ']') return std::nullopt;
      value += text_[at_++];
    }
    return std::string(Trim(value, kCommandBlanks));
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

std::optional<ProgmanCommand> Command(Reader& in) {
  if (!in.Take('[')) return std::nullopt;
  in.SkipBlanks();
  ProgmanCommand command{in.Verb(), {}};
  if (command.verb.empty()) return std::nullopt;
  in.SkipBlanks();
  if (in.Take('(')) {
    in.SkipBlanks();
    // "()" gives no arguments at all, while "(a,,b)" gives three, the middle one empty.
    if (!in.Take(')')) {
      for (;;) {
        std::optional<std::string> arg = in.Argument();
        if (!arg) return std::nullopt;
        command.args.push_back(std::move(*arg));
        if (in.Take(')')) break;
        if (!in.Take(',')) return std::nullopt;
      }
    }
    in.SkipBlanks();
  }
  if (!in.Take(']')) return std::nullopt;
  return command;
}

}  // namespace

std::optional<std::vector<ProgmanCommand>> ParseProgmanCommands(std::string_view text) {
  Reader in(text);
  std::vector<ProgmanCommand> commands;
  for (in.SkipBlanks(); !in.AtEnd(); in.SkipBlanks()) {
    std::optional<ProgmanCommand> command = Command(in);
    if (!command) return std::nullopt;
    commands.push_back(std::move(*command));
  }
  // Empty or blank text never enters the loop and is refused here.
  if (commands.empty()) return std::nullopt;
  return commands;
}

}  // namespace zelp
