// Parsing Program Manager's command strings.
#include "platform/progman/progmancommand.h"

#include <cctype>

namespace zelp {
namespace {

// Turns an execute string into verbs with their arguments in one pass from left to right, without
// backtracking. ParseProgmanCommands makes a single Reader and hands it by reference to Command,
// so each command starts where the last one stopped. A syntax error comes back as nullopt through
// every level, and the commands gathered before it are dropped with it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_])) ++at_;
  }
  bool AtEnd() const { return at_ >= text_.size(); }
  // The NUL at the end matches none of the delimiters the parser asks for, so Take fails there
  // without a check of its own.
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
        // A quote ends the value unless another follows at once; Take then consumes the second and
        // the first is kept. "a""b" gives a"b.
        if (c == '"' && !Take('"')) break;
        value += c;
      }
      SkipBlanks();
      return value;
    }
    std::string value;
    while (!AtEnd() && Peek() != ',' && Peek() != ')') {
      // These characters need quotes around the argument. Refusing them here catches a missing
      // ")", as in "[CreateGroup(A]".
      if (Peek() == '"' || Peek() == '(' || Peek() == '[' || Peek() == ']') return std::nullopt;
      value += text_[at_++];
    }
    while (!value.empty() && IsBlank(value.back())) value.pop_back();
    return value;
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
    // "()" gives no arguments at all, while an empty place between commas, as in "(a,,b)", gives
    // an empty string so that later arguments keep their positions.
    if (!in.Take(')')) {
      for (;;) {
        std::optional<std::string> arg = in.Argument();
        if (!arg) return std::nullopt;
        command.args.push_back(std::move(*arg));
        if (in.Take(')')) break;
        // Also refuses text after a closing quote, as in ("a"b).
        if (!in.Take(',')) return std::nullopt;
      }
    }
    in.SkipBlanks();
  }
  // A verb stops at the first character it can't hold, so "[Add Item]" fails here, at the "I".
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
  // Text that is empty or all blanks holds no command and counts as malformed.
  if (commands.empty()) return std::nullopt;
  return commands;
}

}  // namespace zelp
