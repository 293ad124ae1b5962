// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What WIN.INI's [windows] load= names really starts at login: one XDG autostart entry,
// $XDG_CONFIG_HOME/autostart/zelp-load.desktop, that starts each program of the line found on
// the drive tree (with this ZELP root). No program found: the entry is removed.
#pragma once

#include <string>
#include <vector>

namespace zelp::installer {

// Host paths of the programs the load= value names, in order; words that name no file are left out.
std::vector<std::string> LoadLinePrograms(const std::string& loadValue);

// The entry's Exec= value for those programs (quoted for the shell and for the entry format).
std::string AutostartExec(const std::vector<std::string>& hostPrograms,
                          const std::string& zelpRoot);

std::string LoadAutostartPath();

// Writes (atomically) or removes the entry after WIN.INI's current load= value. false when the
// entry could not be written.
bool SyncLoadAutostart();

}  // namespace zelp::installer
