// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where an installed dialer keeps its files. The dialer keeps its settings, phone list and codes
// next to its program file; an installed copy (say under /usr/local/libexec/zelp) cannot write
// there, so it runs as if started from C:\ZELP of the user's own drive tree, a directory that
// holds a link to each file of the installed one. Call before anything asks for the program file.
#pragma once

#include <string>

namespace zelp {

// The DOS program file the dialer is to report: its own when it may write to its directory (a
// build tree, a copy in a user's drive tree), else that of its links in C:\ZELP.
std::string ChooseProgramFile();

// Links each of the system's files in installedDirectory (host path; files named ZELP..., in any
// case) into userDirectory (host path, made if missing): a link already there is pointed at the
// installed file again, any other file of that name (a copy the user put there) is kept. False
// when programName (a file name in installedDirectory) is not there afterwards.
bool LinkInstalledFiles(const std::string& installedDirectory, const std::string& userDirectory,
                        const std::string& programName);

}  // namespace zelp
