// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's default program for telephone links (x-scheme-handler/tel and .../callto), as
// the freedesktop mimeapps.list files and the desktop database's caches say. After an install
// the dialer's menu item becomes that program: at once when no other program is, after a Yes
// when another one already is (the user's choice is never taken without asking). A removal takes
// the item out of those defaults again, and only that.
#pragma once

#include <string>

#include "installer/engine/installercontext.h"

namespace zelp::installer {

// The desktop file id that opens links of this type ("" for none): the first default of the
// mimeapps.list files in the order of the freedesktop rules, else the first entry of the desktop
// database's caches other than `except` (an entry that is merely listed there is no choice).
std::string DefaultLinkHandler(const std::string& mimeType, const std::string& except = "");

// Writes the entry as the user's default for tel: and callto: into $XDG_CONFIG_HOME/mimeapps.list,
// ahead of the defaults the file named before (which take over again once the entry is gone),
// keeping every other line of the file.
bool SetDefaultTelHandler(const std::string& desktopId);

// Takes the ids of the group's menu entries out of the tel: and callto: defaults of
// $XDG_CONFIG_HOME/mimeapps.list (a key left without ids goes); every other byte of the file
// stays. False when the file could not be written.
bool ForgetTelHandlers(const std::string& group);

// Offers the install's dialer item (the group's entry that declares tel:) as the handler.
void OfferTelLinkHandler(InstallerContext& ctx, Owner owner);

}  // namespace zelp::installer
