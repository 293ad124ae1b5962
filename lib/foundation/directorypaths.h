// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The standard directories as paths ending in a backslash: the program's own directory, where
// all data files of the dialer live, and the Windows system directory in lower case. Each is
// computed on first use and kept until program exit; ForgetDirectoryPaths recomputes them (tests
// that move the program or the ZELP root).
#pragma once

#include "foundation/mstring.h"

namespace zelp {

// The program file's path cut after its last "\" or "/" (a final "/" becomes "\").
const MString& GetProgramDirectory();
// The system directory, lower-cased, with one final "\".
const MString& GetSystemDirectoryPath();

void ForgetDirectoryPaths();

}  // namespace zelp
