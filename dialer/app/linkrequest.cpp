// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/linkrequest.h"

#include <cstdio>

#include "dialer/modem/dialnumber.h"
#include "dialer/modem/phonelink.h"
#include "foundation/mstring.h"
#include "platform/bus/ddeclient.h"
#include "platform/desktop/messagebox.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/modemstrings.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Finds a number to dial among the command-line arguments, decides whether it is refused, and can
// pass one to a running dialer as a DDE command. FindLinkRequest only records a refusal in its
// result; telling the user takes a call to ReportRefusedRequest.
constexpr std::string_view kDialOption = "--dial";

// On the SIP line an address must be recognised before the URI test, which could otherwise refuse
// it.
LinkRequest Checked(const std::string& given, bool sipLine) {
  if (sipLine && IsSipAddress(given)) return {given, false, {}};  // the line checks it
  // A URI of another kind is refused whatever the parser says; ParsePhoneLink is called just for
  // the wording.
  if (LooksLikeUri(given) && !IsPhoneLink(given))
    return {given, true, ParsePhoneLink(given).problem};
  DialNumber number = ReadDialNumber(given, true);
  return {given, number.refused, std::move(number.problem)};
}

void ShowProblem(const std::string& text) {
  std::fprintf(stderr, "zelpdial: %s\n", text.c_str());
  const MString caption(MStringId{IDS_APPNAME});
  MessageBox(nullptr, text.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
}

}  // namespace

// The first argument that fits decides and the rest are not looked at; nullopt means nothing asked
// for a dial.
std::optional<LinkRequest> FindLinkRequest(const std::vector<std::string>& arguments,
                                           bool sipLine) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == kDialOption) {
      if (i + 1 == arguments.size())
        return LinkRequest{argument, true, TableText(IDS_DIALNEEDSNUMBER)};
      return Checked(arguments[i + 1], sipLine);
    }
    // "--dial=123" gives "123", the text from index 7 on; "--dialer" has no '=' at index 6 and
    // falls through to the URI test.
    if (argument.starts_with(kDialOption) && argument.size() > kDialOption.size() &&
        argument[kDialOption.size()] == '=') {
      return Checked(argument.substr(kDialOption.size() + 1), sipLine);
    }
    if (LooksLikeUri(argument)) return Checked(argument, sipLine);
  }
  return std::nullopt;
}

// Worded as the Dial dialog words a number it does not dial.
void ReportRefusedRequest(const std::string& given, const std::string& problem) {
  ShowProblem(TableText(IDS_NUMBERREFUSED) + "\n\n" + ShownNumber(given) + "\n\n" + problem);
}

// False means the number was not taken, and by then the user has been told, either by the running
// dialer or by the message below.
bool HandToRunningDialer(const std::string& given) {
  DdeClient client;
  const std::string command = "[DIAL(" + given + ")]";
  if (client.Initiate("ZELPDIAL", "DIAL") && client.HandOver({command})) return true;
  // The running dialer has said itself why it does not dial the number.
  if (client.LastError() == DdeClientError::kNegative) return false;
  ShowProblem(FormatMessageText(TableText(IDS_HANDOVERFAILED),
                                {ShownNumber(given), client.LastErrorText()}));
  return false;
}

}  // namespace zelp
