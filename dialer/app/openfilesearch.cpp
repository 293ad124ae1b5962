/*
 * Finds an existing file by its DOS name. SearchFileOfExist checks a name with a path directly;
 * for a bare name it builds a list of directories, joins the name to each in turn and returns the
 * first candidate that IsRegularDosFile accepts. Host PATH entries are converted to DOS form
 * first, so one join and one check serve every place.
 */
#include "dialer/app/openfilesearch.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "platform/dospath.h"
#include "platform/module.h"

namespace zelp {
namespace {

// The stat needs the host path; a name that maps to none, or one that leads to a directory or
// device, counts as not found.
bool IsRegularDosFile(const std::string& dosPath) {
  std::string host = DosToHostPath(dosPath);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string JoinDos(std::string directory, std::string_view name) {
  // "C:\DOS" gets a separator, while "C:\" and "C:" take the name directly.
  if (!directory.empty() && directory.back() != '\\' && directory.back() != '/' &&
      directory.back() != ':')
    directory += '\\';
  return directory.append(name);
}

std::string ProgramDirectory() {
  std::string program = GetModuleFileName();
  size_t cut = program.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : program.substr(0, cut);
}

// PATH holds host directories here; only absolute ones are followed, so that a relative entry
// never makes the result depend on where the program was started.
std::vector<std::string> PathDirectories() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    // From "/usr/bin::bin" only "/usr/bin" is kept.
    if (!dir.empty() && dir.front() == '/') dirs.push_back(HostToDosPath(dir));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return dirs;
}

}  // namespace

std::string SearchFileOfExist(std::string_view name) {
  if (name.empty()) return {};
  if (name.find_first_of("\\/:") != std::string_view::npos) {
    std::string path(name);
    return IsRegularDosFile(path) ? path : std::string();
  }
  std::vector<std::string> places = {GetCurrentDosDirectory(), GetWindowsDirectory(),
                                     GetSystemDirectory(), ProgramDirectory()};
  for (std::string& dir : PathDirectories()) places.push_back(std::move(dir));
  for (const std::string& dir : places) {
    // Joining to an empty directory would give the bare name again, tied to none of the places
    // listed.
    if (dir.empty()) continue;
    std::string candidate = JoinDos(dir, name);
    if (IsRegularDosFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace zelp
