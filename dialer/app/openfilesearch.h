// The platform's file search for OpenFile with OF_EXIST: a bare file name is looked for in the
// current directory, the Windows directory, the system directory, the program's directory and
// the directories of the host PATH, in that order; a name with a drive or directory is only
// checked where it says. Names are matched without regard to case, as the drive tree does.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

// The DOS path of the first regular file found, or "" when there is none.
std::string SearchFileOfExist(std::string_view name);

}  // namespace zelp
