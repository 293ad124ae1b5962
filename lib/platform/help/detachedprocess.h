// Starts a program as a detached process: no shell (arguments reach it exactly as given), its own
// session, standard input from /dev/null, and never a child this process must reap. The result
// says whether the program was started, so a missing or non-executable file is reported.
#pragma once

#include <string>
#include <vector>

namespace zelp {

// `program` is a host path; args exclude the program name (argv[0] is `program`).
bool StartDetachedProcess(const std::string& program, const std::vector<std::string>& args);

}  // namespace zelp
