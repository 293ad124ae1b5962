// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/ddecommands.h"

#include <array>

#include "dialer/modem/phonelink.h"
#include "platform/asciicase.h"
#include "platform/bus/ddeack.h"

namespace zelp {
namespace {

struct CommandRow {
  std::string_view marker;  // "" matches anything
  DdeAction action;
  bool textAfterSixCharacters;
};

// In the order the table is searched.
constexpr std::array kCommandTable = {
    CommandRow{"[DIAL(", DdeAction::kDial, true},
    CommandRow{"[HANGUP", DdeAction::kHangUp, false},
    CommandRow{"[CLOSE", DdeAction::kClose, false},
    CommandRow{"", DdeAction::kDial, false},
};

bool IsControlOrSpace(unsigned char ch) { return ch <= 0x20 || ch == 0x7F; }

// The command without control characters, spaces, its first "]" and its closing ")"s, in the
// case it came in.
std::string Squeezed(std::string_view command) {
  std::string text;
  text.reserve(command.size());
  for (char ch : command) {
    if (!IsControlOrSpace(static_cast<unsigned char>(ch))) text.push_back(ch);
  }
  if (std::size_t bracket = text.find(']'); bracket != std::string::npos) text.erase(bracket, 1);
  while (!text.empty() && text.back() == ')') text.pop_back();
  return text;
}

}  // namespace

std::string NormaliseDdeCommand(std::string_view command) {
  std::string text = Squeezed(command);
  for (char& ch : text) ch = AsciiUpper(ch);
  return text;
}

DdeCommand MatchDdeCommand(std::string_view normalised) {
  for (const CommandRow& row : kCommandTable) {
    if (normalised.find(row.marker) == std::string_view::npos) continue;
    DdeCommand command{row.action, {}};
    if (row.action == DdeAction::kDial) {
      std::string_view text = normalised;
      // Six is the length of "[DIAL(", so "[DIAL(555-1234" leaves "555-1234".
      if (row.textAfterSixCharacters) text.remove_prefix(text.size() < 6 ? text.size() : 6);
      command.dialText = std::string(text);
    }
    return command;
  }
  return {DdeAction::kDial, std::string(normalised)};  // not reached: the last row matches all
}

std::optional<DdeCommand> ParseDdeCommand(std::string_view command) {
  if (command.size() > kMaxDdeCommandLength) return std::nullopt;
  DdeCommand matched = MatchDdeCommand(NormaliseDdeCommand(command));
  // A SIP address keeps its case: the user part of one is case-sensitive. The dial text is the
  // normalised command's tail, at the same place in the command as it came.
  if (matched.action == DdeAction::kDial && IsSipAddress(matched.dialText)) {
    const std::string cased = Squeezed(command);
    matched.dialText = cased.substr(cased.size() - matched.dialText.size());
  }
  return matched;
}

unsigned ExecuteDdeCommand(const DdeCommand& command, DialTextRule& dialer) {
  switch (command.action) {
    case DdeAction::kHangUp: dialer.HangUp(); return kDdeAckPositive;
    case DdeAction::kClose: dialer.Close(); return kDdeAckPositive;
    case DdeAction::kDial:
      return dialer.DialText(MString(command.dialText)) ? kDdeAckPositive : kDdeAckNegative;
  }
  return kDdeAckNegative;
}

unsigned ExecuteDdeCommand(std::string_view command, DialTextRule& dialer) {
  const std::optional<DdeCommand> parsed = ParseDdeCommand(command);
  return parsed ? ExecuteDdeCommand(*parsed, dialer) : kDdeAckNegative;
}

}  // namespace zelp
