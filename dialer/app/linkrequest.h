// A dial request on zelpdial's command line: a "tel:" or "callto:" link (as the desktop hands
// one to its x-scheme-handler/tel handler), any other "scheme:" text (refused), or
// "--dial NUMBER". A running dialer gets the number through its DDE service and this copy ends;
// otherwise this copy starts as the dialer and dials once its window is up. A refused request
// shows the text in a message box (and on stderr); nothing of it reaches the modem.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dialer/modem/phonelink.h"
#include "foundation/mstring.h"

namespace zelp {

struct LinkRequest {
  std::string given;  // the link or number as given, for messages
  PhoneLinkParse parsed;
};

// The request among the program's arguments (without argv[0]), if there is one. "--dial" without
// a number is a request whose parse is refused.
std::optional<LinkRequest> FindLinkRequest(const std::vector<std::string>& arguments);

// What a link is dialled under: the Modem Settings dialing rules and "CountryCode" of section
// "ZELP Dialer" in settingsFile, read now.
LinkDialSettings ReadLinkDialSettings(const MString& settingsFile);

// The dial text under the settings in settingsFile; nothing after telling the user why not.
std::optional<MString> DialTextForRequest(const LinkRequest& request, const MString& settingsFile);

// Tells the user that request cannot be dialled and why.
void ReportRefusedRequest(const std::string& given, const std::string& problem);

// "[DIAL(text)]" to the running dialer's DDE service, without waiting for the Dial dialog to
// close; false after telling the user why it could not be handed over.
bool HandToRunningDialer(const MString& dialText);

}  // namespace zelp
