// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/userprogramdirectory.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/asciicase.h"
#include "platform/dospath.h"
#include "platform/module.h"

namespace zelp {
namespace {

namespace fs = std::filesystem;

constexpr char kUserProgramDirectory[] = "C:\\ZELP";

// The system's own files all carry its name (zelpdial, zelphelp, ZELPX.DLL, ZELPDIAL.HLP, ...):
// a program installed into a shared directory such as /usr/bin links nothing else of it.
bool IsOwnFile(const std::string& name) {
  return name.size() > 4 && StartsWithNoCaseAscii(name, "zelp");
}

// Points link at target, replacing a link that points elsewhere; leaves any other file alone.
// True when the name is there afterwards, as a link to target or as a file of the user's own.
bool PlaceLink(const fs::path& target, const fs::path& link) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(link, error);
  if (fs::is_symlink(status)) {
    if (fs::read_symlink(link, error) == target) return true;
    fs::remove(link, error);
  } else if (fs::exists(status)) {
    return true;
  }
  fs::create_symlink(target, link, error);
  return !error;
}

}  // namespace

bool LinkInstalledFiles(const std::string& installedDirectory, const std::string& userDirectory,
                        const std::string& programName) {
  std::error_code error;
  fs::create_directories(userDirectory, error);
  if (!fs::is_directory(userDirectory, error)) return false;
  bool programLinked = false;
  for (const fs::directory_entry& entry : fs::directory_iterator(installedDirectory, error)) {
    const std::string name = entry.path().filename().string();
    if (!IsOwnFile(name) || !entry.is_regular_file(error)) continue;
    const bool placed = PlaceLink(entry.path(), fs::path(userDirectory) / name);
    if (name == programName) programLinked = placed;
  }
  return programLinked;
}

std::string ChooseProgramFile() {
  const std::string program = GetModuleFileName();
  const fs::path host = DosToHostPath(program);
  const fs::path directory = host.parent_path();
  if (host.empty() || access(directory.c_str(), W_OK) == 0) return program;
  const std::string user = DosToHostPath(kUserProgramDirectory);
  if (user.empty() || !LinkInstalledFiles(directory.string(), user, host.filename().string()))
    return program;
  // Named through the directory, not through the host path, which would lead back along the link.
  return std::string(kUserProgramDirectory) + "\\" + host.filename().string();
}

}  // namespace zelp
