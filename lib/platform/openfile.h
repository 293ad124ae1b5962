// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// OpenFile's tests for a file on the drive tree. A name with a drive or a directory is only
// looked for where it says; a bare name is looked for in the current directory, the Windows
// directory, the system directory, the program's directory, then each absolute directory of
// the host PATH, in that order. A relative PATH entry is passed over, so that what is found
// never depends on the directory the program was started from. Names are matched without
// regard to case, as the drive tree does.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

// A regular file at the DOS path (a directory or a path on no drive is none).
bool DosFileExists(std::string_view dosPath);

// OpenFile(OF_EXIST): the DOS path of the first regular file found that can be opened for
// reading, or "" when there is none.
std::string SearchOpenFile(std::string_view name);

}  // namespace zelp
