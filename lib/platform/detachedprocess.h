// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program as a detached process: no shell (arguments reach it exactly as given), its own
// session, standard input from /dev/null, default signal handling, none of this process's open
// descriptors, and never a child this process must reap. The result is known without waiting
// for the program: its process id, or why it could not be started.
#pragma once

#include <string>
#include <vector>

namespace zelp {

struct StartedProcess {
  int pid = 0;    // the started program, when Ok()
  int error = 0;  // errno of the step that failed (exec included), when not Ok()
  bool Ok() const { return pid > 0; }
};

// `program` is a host path; args exclude the program name (argv[0] is `program`). The program
// runs in workingDirectory when it is given and exists.
StartedProcess StartDetachedProcess(const std::string& program,
                                    const std::vector<std::string>& args,
                                    const std::string& workingDirectory = "");

}  // namespace zelp
