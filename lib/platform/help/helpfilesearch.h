// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Where the help viewer finds the file it is asked for. A path with a directory in it is taken
// as given; a bare name that is not in the working directory is looked for beside the viewer,
// where the installed help files sit, its case ignored as the names of DOS files are ("zelphelp
// zelpdial.hlp" shows the installed dialer help from any directory).
#pragma once

#include <string>

namespace zelp {

// The file to open for `given`; `given` itself when no such file is found (the viewer then
// says that it cannot find it). `viewerDirectory` is a host directory ("" for none).
std::string FindHelpFile(const std::string& given, const std::string& viewerDirectory);

}  // namespace zelp
