// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "foundation/directorypaths.h"

#include "platform/asciicase.h"
#include "platform/dospath.h"
#include "platform/module.h"
#include "platform/openfile.h"

namespace zelp {
namespace {

struct KeptPath {
  MString path;
  // A separate flag, because an empty path is a valid result when the module name has no
  // separator.
  bool computed = false;
};

// Kept in static storage: the strings callers hold by reference stay the same objects.
KeptPath& ProgramDirectory() {
  static KeptPath kept;
  return kept;
}

KeptPath& SystemDirectory() {
  static KeptPath kept;
  return kept;
}

}  // namespace

const MString& GetProgramDirectory() {
  KeptPath& kept = ProgramDirectory();
  if (!kept.computed) {
    const std::string file = GetModuleFileName();
    // For "C:\ZELP\ZELPDIAL.EXE" the cut is at 7, which leaves "C:\ZELP" and, with the backslash
    // appended, "C:\ZELP\".
    const std::size_t cut = file.find_last_of("\\/");
    MString directory;
    if (cut != std::string::npos) {
      directory = MString(std::string_view(file).substr(0, cut));
      directory.Append('\\');  // the separator itself, a "/" made "\"
    }
    kept.path = directory;
    kept.computed = true;
  }
  return kept.path;
}

const MString& GetSystemDirectoryPath() {
  KeptPath& kept = SystemDirectory();
  if (!kept.computed) {
    std::string directory = ToLowerAscii(GetSystemDirectory());
    if (!directory.empty() && directory.back() == '/') directory.back() = '\\';
    if (directory.empty() || directory.back() != '\\') directory += '\\';
    kept.path = MString(directory);
    kept.computed = true;
  }
  return kept.path;
}

void ForgetDirectoryPaths() {
  ProgramDirectory() = KeptPath();
  SystemDirectory() = KeptPath();
}

std::string FindProgramLibrary(std::string_view name) {
  for (const std::string& path : {std::string(GetProgramDirectory().View()) + std::string(name),
                                  JoinDosPath(GetSystemDirectory(), name)}) {
    if (!SearchOpenFile(path).empty()) return path;
  }
  return SearchOpenFile(name);
}

}  // namespace zelp
