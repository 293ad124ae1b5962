// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// WinHelp: asks the project's help viewer (zelphelp) to show a help file. A .HLP file here is an
// HTML file under that name (format: platform/help/helpfile.h). The call returns once the request
// was handed over, to a running viewer of that file or to a newly started one; it never waits for
// the user, and a missing file is reported by the viewer, not here.
#pragma once

#include <cstdint>
#include <string>

namespace zelp {

constexpr unsigned HELP_CONTEXT = 0x0001;  // data = help context number
constexpr unsigned HELP_QUIT = 0x0002;     // close the viewer of that file
constexpr unsigned HELP_INDEX = 0x0003;    // the contents (first topic)
constexpr unsigned HELP_CONTENTS = 0x0003;
constexpr unsigned HELP_HELPONHELP = 0x0004;  // how to use help
constexpr unsigned HELP_PARTIALKEY = 0x0105;  // key = keyword; "" or null opens the search

// helpFile: a bare file name ("ZELPNEWS.HLP") is looked for without regard to case in the running
// program's directory (GetModuleFileName), then the Windows directory, then each PATH directory;
// any other name is a DOS path (DosToHostPath). The viewer is the "zelphelp" next to the running
// program, else the first on PATH. False for an unknown command, no viewer, or a failed hand-over.
bool WinHelp(const char* helpFile, unsigned command, uint32_t data, const char* key = nullptr);

// The host path WinHelp would give the viewer for helpFile (for a bare name that is found nowhere:
// the path in the program's directory, so the viewer can say which file it missed).
std::string ResolveHelpFile(const std::string& helpFile);

// The viewer program WinHelp would start; "" when there is none.
std::string FindHelpViewer();

}  // namespace zelp
