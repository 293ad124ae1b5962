// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What a help request asks the help viewer to do, and its two spellings: the viewer's command line
// (zelphelp FILE [--index | --context N | --partial-key KEY | --help-on-help | --quit]) and the
// same options as NUL-terminated strings on the viewer's request channel. Parsing never trusts
// its input: anything it does not know is an error, never a guess.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelp {

enum class HelpAction { Index, Context, PartialKey, HelpOnHelp, Quit };

struct HelpRequest {
  HelpAction action = HelpAction::Index;
  uint32_t context = 0;  // Context only
  std::string key;       // PartialKey only; "" opens the search with nothing typed
  friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

// The options that spell a request: {"--context", "2000"}, {"--index"}, ...
std::vector<std::string> HelpRequestOptions(const HelpRequest& request);

struct HelpCommandLine {
  bool ok = false;
  std::string error;  // a sentence for the user when !ok
  std::string file;   // the help file as given
  HelpRequest request;
};

// The viewer's arguments without the program name; at most one action, --index when none.
HelpCommandLine ParseHelpCommandLine(const std::vector<std::string>& args);

// Request channel messages: the number of options in decimal, then each option, every part
// followed by a NUL: "2", "--context", "2000", each ending in NUL.
constexpr size_t kMaxHelpMessageBytes = 4096;
std::string EncodeHelpMessage(const HelpRequest& request);
// Decodes a whole message; false when it is cut, too long or not a valid request.
bool DecodeHelpMessage(const std::string& message, HelpRequest& request);
// True when `received` holds exactly one whole message.
bool IsCompleteHelpMessage(const std::string& received);

}  // namespace zelp
