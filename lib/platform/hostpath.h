// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The directories of the host's PATH that programs and files are looked for in: its absolute
// entries, in order. A relative or empty entry (the current directory) is passed over, so that
// what is found never depends on the directory a program was started from; an unset PATH is the
// system's default, /usr/local/bin:/usr/bin:/bin.
#pragma once

#include <string>
#include <vector>

namespace zelp {

std::vector<std::string> HostPathDirectories();

}  // namespace zelp
