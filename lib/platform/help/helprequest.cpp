// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helprequest.h"

#include <charconv>

namespace zelp {
namespace {

struct ActionName {
  HelpAction action;
  const char* option;
  bool takesValue;
};

// Used in both directions: FindAction looks up an option by its text, HelpRequestOptions an option
// by its action. An action without a row here can be neither parsed nor sent.
constexpr ActionName kActions[] = {
    {HelpAction::Index, "--index", false},
    {HelpAction::Context, "--context", true},
    {HelpAction::PartialKey, "--partial-key", true},
    {HelpAction::HelpOnHelp, "--help-on-help", false},
    {HelpAction::Quit, "--quit", false},
};

const ActionName* FindAction(const std::string& option) {
  for (const ActionName& a : kActions) {
    if (option == a.option) return &a;
  }
  return nullptr;
}

// The whole text must be a decimal number that fits out. On failure out may still have been
// changed: "12a" stores 12 and returns false.
bool ParseContext(const std::string& text, uint32_t& out) {
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// Applies one action option whose value (if any) is `value`; false with an error otherwise.
bool TakeAction(const ActionName& a, const std::string& value, HelpRequest& request,
                std::string& error) {
  // Starts from a fresh request so that no context or key from before remains beside the new
  // action.
  request = HelpRequest{};
  request.action = a.action;
  if (a.action == HelpAction::Context && !ParseContext(value, request.context)) {
    error = "--context needs a help context number, not \"" + value + "\".";
    return false;
  }
  if (a.action == HelpAction::PartialKey) request.key = value;
  return true;
}

// Parses options (and, when fileAllowed, one help file) into cl.
void ParseArguments(const std::vector<std::string>& args, bool fileAllowed, HelpCommandLine& cl) {
  bool haveAction = false;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" is dropped. What follows is taken as a file name even if it starts with
    // a dash; a second "--" would itself be the name.
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      if (!fileAllowed || !cl.file.empty()) {
        cl.error = "Unexpected argument \"" + arg + "\".";
        return;
      }
      cl.file = arg;
      continue;
    }
    const ActionName* a = FindAction(arg);
    if (!a) {
      cl.error = "Unknown option \"" + arg + "\".";
      return;
    }
    if (haveAction) {
      cl.error =
          "Only one of --index, --context, --partial-key, --help-on-help and --quit may be given.";
      return;
    }
    if (a->takesValue && i + 1 >= args.size()) {
      cl.error = std::string(a->option) + " needs a value.";
      return;
    }
    // The value is taken whatever it looks like, so "--partial-key --quit" searches for "--quit".
    // The increment makes the loop skip it.
    std::string value = a->takesValue ? args[++i] : std::string();
    if (!TakeAction(*a, value, cl.request, cl.error)) return;
    haveAction = true;
  }
  // An action is optional but a file is not; without an action cl.request keeps its defaults.
  if (fileAllowed && cl.file.empty()) {
    cl.error = "No help file was named.";
    return;
  }
  cl.ok = true;
}

}  // namespace

// The inverse of ParseArguments for one request: context 7 gives "--context" and "7". The result
// is empty if the action is not in the table.
std::vector<std::string> HelpRequestOptions(const HelpRequest& request) {
  for (const ActionName& a : kActions) {
    if (a.action != request.action) continue;
    if (a.action == HelpAction::Context) return {a.option, std::to_string(request.context)};
    if (a.action == HelpAction::PartialKey) return {a.option, request.key};
    return {a.option};
  }
  return {};
}

HelpCommandLine ParseHelpCommandLine(const std::vector<std::string>& args) {
  HelpCommandLine cl;
  ParseArguments(args, true, cl);
  return cl;
}

// The message is the number of options, then the options, each ended by a zero byte. Context 7
// becomes "2", "--context", "7" with a zero after each. An empty key still has its zero, so it
// survives the trip.
std::string EncodeHelpMessage(const HelpRequest& request) {
  std::vector<std::string> options = HelpRequestOptions(request);
  std::string message = std::to_string(options.size());
  message += '\0';
  for (const std::string& option : options) {
    message += option;
    message += '\0';
  }
  return message;
}

namespace {

// Splits a message into its options; false while it is incomplete or when it is malformed.
bool SplitMessage(const std::string& message, std::vector<std::string>& options) {
  size_t end = message.find('\0');
  // The count must have one or two digits, which bounds it to 99 and keeps the sum below from
  // overflowing.
  if (end == std::string::npos || end == 0 || end > 2) return false;
  size_t count = 0;
  for (size_t i = 0; i < end; ++i) {
    if (message[i] < '0' || message[i] > '9') return false;
    count = count * 10 + size_t(message[i] - '0');
  }
  size_t at = end + 1;
  options.clear();
  while (options.size() < count) {
    end = message.find('\0', at);
    if (end == std::string::npos) return false;
    options.push_back(message.substr(at, end - at));
    at = end + 1;
  }
  // Bytes left over after the last counted option make the message malformed.
  return at == message.size();
}

}  // namespace

bool IsCompleteHelpMessage(const std::string& received) {
  std::vector<std::string> options;
  return SplitMessage(received, options);
}

// Runs the options through the command-line parser with files refused, so a message obeys the same
// rules as the command line. request is written only on success. A count of 0 is valid and yields
// the default request.
bool DecodeHelpMessage(const std::string& message, HelpRequest& request) {
  std::vector<std::string> options;
  if (message.size() > kMaxHelpMessageBytes || !SplitMessage(message, options)) return false;
  HelpCommandLine cl;
  ParseArguments(options, false, cl);
  if (!cl.ok) return false;
  request = cl.request;
  return true;
}

}  // namespace zelp
