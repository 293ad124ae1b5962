// The desktop's default program for telephone links (x-scheme-handler/tel and .../callto), as
// the freedesktop mimeapps.list files and the desktop database's caches say. After an install
// the dialer's menu item becomes that program: at once when no other program is, after a Yes
// when another one already is (the user's choice is never taken without asking).
#pragma once

#include <string>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// The desktop file id that opens links of this type ("" for none): the first default of the
// mimeapps.list files in the order of the freedesktop rules, else the first entry of the desktop
// database's caches other than `except` (an entry that is merely listed there is no choice).
std::string DefaultLinkHandler(const std::string& mimeType, const std::string& except = "");

// Writes the entry as the user's default for tel: and callto: into $XDG_CONFIG_HOME/mimeapps.list,
// keeping every other line of the file.
bool SetDefaultTelHandler(const std::string& desktopId);

// Offers the install's dialer item (the group's entry that declares tel:) as the handler.
void OfferTelLinkHandler(InstallerContext& ctx, Owner owner);

}  // namespace zelp::installer
