// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Freedesktop entry files as the system writes them (menu groups, autostart entries): the XDG
// base directories, the quoting of Exec= arguments (the entry's own rules, then its string
// escapes) and the directories they go in. Entries are written with ReplaceFileAtomically, so a
// desktop never reads a cut one.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

std::string XdgDataHome();    // $XDG_DATA_HOME, else ~/.local/share
std::string XdgConfigHome();  // $XDG_CONFIG_HOME, else ~/.config

// One Exec= argument, % doubled. Quoted only when it holds a character the entry format reserves
// (a blank, a quote, \, $, ...): then double-quoted with ", `, $ and \ escaped, and every
// backslash escaped once more as the entry's string format asks. A plain argument stays plain,
// because not every launcher unquotes: xdg-open on a desktop of its generic kind splits the line
// at blanks and runs the words as they are.
std::string QuoteExecArgument(std::string_view argument);

// Makes the host directory and its parents (mode 0700 for new ones).
bool MakeHostDirectories(const std::string& path);

}  // namespace zelp
