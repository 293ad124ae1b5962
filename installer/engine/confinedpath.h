// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the installer may write and delete: a path of the script (an entry joined to its
// directory, a [Group Files] value) counts as inside a directory only when the host file it
// names, after "." and ".." and the links of its directories are resolved, lies under that
// directory's host path (a link named by the path is itself the file). A path that would leave is
// skipped by the caller and logged here, so
// "..\WINDOWS\WIN.INI" or "Z:\etc\passwd" in a script reaches nothing outside the install.
#pragma once

#include <string>
#include <vector>

namespace zelp::installer {

// True when a script's entry names a drive ("Z:\etc\passwd", "C:x") or the root of one
// ("\WINDOWS\WIN.INI"): joined to a directory it would name a file of that name inside it, so such
// an entry is taken as what it says, a path outside the install's directories.
bool NamesDriveOrRoot(const std::string& entry);

// True when dosPath lies inside (never equal to) one of the DOS directories.
bool PathStaysInside(const std::string& dosPath, const std::vector<std::string>& dosDirectories);

// One line on standard error: what was skipped ("install", "delete"), the path and why.
void LogPathLeft(const char* action, const std::string& dosPath);

}  // namespace zelp::installer
