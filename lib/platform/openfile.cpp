#include "platform/openfile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "platform/dospath.h"
#include "platform/module.h"

namespace zelp {
namespace {

bool ReadableDosFile(const std::string& dosPath) {
  return DosFileExists(dosPath) && access(DosToHostPath(dosPath).c_str(), R_OK) == 0;
}

std::string ProgramDirectory() {
  std::string program = GetModuleFileName();
  size_t cut = program.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : program.substr(0, cut);
}

std::vector<std::string> AbsolutePathDirectories() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    if (!dir.empty() && dir.front() == '/') dirs.push_back(HostToDosPath(dir));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return dirs;
}

}  // namespace

bool DosFileExists(std::string_view dosPath) {
  std::string host = DosToHostPath(dosPath);
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string SearchOpenFile(std::string_view name) {
  if (name.empty()) return {};
  if (name.find_first_of("\\/:") != std::string_view::npos) {
    std::string path(name);
    return ReadableDosFile(path) ? path : std::string();
  }
  std::vector<std::string> places = {GetCurrentDosDirectory(), GetWindowsDirectory(),
                                     GetSystemDirectory(), ProgramDirectory()};
  for (std::string& dir : AbsolutePathDirectories()) places.push_back(std::move(dir));
  for (const std::string& dir : places) {
    if (dir.empty()) continue;
    std::string candidate = JoinDosPath(dir, name);
    if (ReadableDosFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace zelp
