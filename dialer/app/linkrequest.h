// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A dial request on zelpdial's command line: a "tel:" or "callto:" link (as the desktop hands
// one to its x-scheme-handler/tel handler), a "sip:" or "sips:" address (on the SIP line only),
// any other "scheme:" text (refused), or "--dial NUMBER". A running dialer gets the text as given
// through its DDE service and composes it with its own settings, and this copy ends; otherwise this
// copy starts as the dialer and dials once its window is up. A request that can never be dialled
// shows the text in a message box (and on stderr); nothing of it reaches the modem.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelp {

struct LinkRequest {
  std::string given;     // the link or number as given: what is dialled, and shown in messages
  bool refused = false;  // it can never be dialled
  std::string problem;   // why
};

// The request among the program's arguments (without argv[0]), if there is one, checked as the
// Dial dialog reads a number (letters taken as keypad letters: whether they may be dialled is for
// the settings of the dialer that dials). "--dial" without a number is a refused request. A SIP
// address is a request only where calls go on the SIP line (sipLine): the modem cannot dial it.
std::optional<LinkRequest> FindLinkRequest(const std::vector<std::string>& arguments,
                                           bool sipLine = false);

// Tells the user that request cannot be dialled and why.
void ReportRefusedRequest(const std::string& given, const std::string& problem);

// "[DIAL(given)]" to the running dialer's DDE service, without waiting for the Dial dialog to
// close; false after telling the user why it could not be handed over.
bool HandToRunningDialer(const std::string& given);

}  // namespace zelp
