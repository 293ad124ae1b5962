#include "dialer/app/userprogramdirectory.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/dospath.h"
#include "platform/module.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;

constexpr char kUserProgramDirectory[] = "C:\\ZELP";

// Points link at target, replacing a link that points elsewhere; leaves any other file alone.
void PlaceLink(const fs::path& target, const fs::path& link) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(link, error);
  if (fs::is_symlink(status)) {
    if (fs::read_symlink(link, error) == target) return;
    fs::remove(link, error);
  } else if (fs::exists(status)) {
    return;
  }
  fs::create_symlink(target, link, error);
}

}  // namespace

bool LinkInstalledFiles(const std::string& installedDirectory, const std::string& userDirectory) {
  std::error_code error;
  fs::create_directories(userDirectory, error);
  if (!fs::is_directory(userDirectory, error)) return false;
  for (const fs::directory_entry& entry : fs::directory_iterator(installedDirectory, error)) {
    if (!entry.is_regular_file(error)) continue;
    PlaceLink(entry.path(), fs::path(userDirectory) / entry.path().filename());
  }
  return true;
}

std::string ChooseProgramFile() {
  const std::string program = GetModuleFileName();
  const fs::path host = DosToHostPath(program);
  const fs::path directory = host.parent_path();
  if (host.empty() || access(directory.c_str(), W_OK) == 0) return program;
  const std::string user = DosToHostPath(kUserProgramDirectory);
  if (user.empty() || !LinkInstalledFiles(directory.string(), user)) return program;
  // Named through the directory, not through the host path, which would lead back along the link.
  return std::string(kUserProgramDirectory) + "\\" + host.filename().string();
}

}  // namespace zelp
