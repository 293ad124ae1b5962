// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The standard directories as paths ending in a backslash: the program's own directory, where
// all data files of the dialer live, and the Windows system directory in lower case. Each is
// computed on first use and kept until program exit; ForgetDirectoryPaths recomputes them (tests
// that move the program or the ZELP root). A plugin library is looked for in them.
#pragma once

#include <string>
#include <string_view>

#include "foundation/mstring.h"

namespace zelp {

// The program file's path cut after its last "\" or "/" (a final "/" becomes "\").
const MString& GetProgramDirectory();
// The system directory, lower-cased, with one final "\".
const MString& GetSystemDirectoryPath();

void ForgetDirectoryPaths();

// A plugin's DOS path (a "DLL" the program loads when a feature needs it): beside the program,
// else in the system directory, else on the search path; "" when it is nowhere.
std::string FindProgramLibrary(std::string_view name);

}  // namespace zelp
