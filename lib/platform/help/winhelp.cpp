// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/winhelp.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/asciicase.h"
#include "platform/detachedprocess.h"
#include "platform/dospath.h"
#include "platform/help/helpchannel.h"
#include "platform/help/helprequest.h"
#include "platform/hostpath.h"
#include "platform/module.h"

namespace zelp {
namespace {

// Turns a WinHelp call into a request for the help viewer. The command becomes a HelpRequest, and
// the file name is resolved to a canonical host path that names the viewer's channel. The request
// goes to a running viewer of that file first; only if there is none is a new viewer started, with
// the same request as command-line options. Bare file names are searched for without regard to
// case, while the viewer's own name must match exactly.
constexpr char kViewerName[] = "zelphelp";

// A colon counts too: C:ZELPDIAL.HLP names a drive and is not searched for.
bool IsBareName(const std::string& name) { return name.find_first_of("\\/:") == std::string::npos; }

// stat follows links, so a link to a regular file passes and a directory does not.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entry of a host directory whose name equals `name` ignoring case ("" if none).
std::string FindInDirectory(const std::string& dir, const std::string& name) {
  // An empty directory would otherwise turn into a search of the root, since the path is built as
  // dir + "/" + name.
  if (dir.empty()) return {};
  std::string exact = dir + "/" + name;
  // The exact spelling wins over other spellings in the same directory and saves reading it. Among
  // the others, the first that readdir returns is taken.
  if (IsRegularFile(exact)) return exact;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return {};
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (EqualsNoCaseAscii(e->d_name, name) && IsRegularFile(dir + "/" + e->d_name)) {
      found = dir + "/" + e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// Host directory of the running program.
std::string ProgramDirectory() {
  std::string dir = GetModuleDirectory();
  // An unknown directory stays empty, so that FindInDirectory and ResolveHelpFile can tell.
  return dir.empty() ? std::string() : DosToHostPath(dir);
}

std::optional<HelpRequest> RequestFor(unsigned command, uint32_t data, const char* key) {
  HelpRequest request;
  switch (command) {
    case HELP_CONTEXT:
      request.action = HelpAction::Context;
      request.context = data;
      break;
    // Serves HELP_CONTENTS as well, which has the same value; a case of its own would not compile.
    case HELP_INDEX: request.action = HelpAction::Index; break;
    case HELP_HELPONHELP: request.action = HelpAction::HelpOnHelp; break;
    case HELP_PARTIALKEY:
      request.action = HelpAction::PartialKey;
      // A std::string must not be built from a null pointer; null and "" both give an empty
      // keyword.
      request.key = key ? key : "";
      break;
    case HELP_QUIT: request.action = HelpAction::Quit; break;
    default: return std::nullopt;
  }
  return request;
}

}  // namespace

std::string ResolveHelpFile(const std::string& helpFile) {
  if (!IsBareName(helpFile)) return DosToHostPath(helpFile);
  std::string programDir = ProgramDirectory();
  if (std::string p = FindInDirectory(programDir, helpFile); !p.empty()) return p;
  if (std::string p = FindInDirectory(DosToHostPath(GetWindowsDirectory()), helpFile); !p.empty())
    return p;
  for (const std::string& dir : HostPathDirectories()) {
    if (std::string p = FindInDirectory(dir, helpFile); !p.empty()) return p;
  }
  return programDir.empty() ? helpFile : programDir + "/" + helpFile;
}

std::string FindHelpViewer() {
  std::string nextToProgram = ProgramDirectory() + "/" + kViewerName;
  // X_OK also succeeds for a directory that may be searched, hence the second test.
  if (::access(nextToProgram.c_str(), X_OK) == 0 && IsRegularFile(nextToProgram))
    return nextToProgram;
  for (const std::string& dir : HostPathDirectories()) {
    std::string candidate = dir + "/" + kViewerName;
    if (::access(candidate.c_str(), X_OK) == 0 && IsRegularFile(candidate)) return candidate;
  }
  return {};
}

bool WinHelp(const char* helpFile, unsigned command, uint32_t data, const char* key) {
  if (!helpFile || !*helpFile) return false;
  // Checked before any file lookup, so an unknown command has no effect.
  std::optional<HelpRequest> request = RequestFor(command, data, key);
  if (!request) return false;
  std::string hostPath = ResolveHelpFile(helpFile);
  if (hostPath.empty()) return false;
  std::string canonical = CanonicalHelpPath(hostPath);
  // Only NoViewer goes on to start a program. After a failed delivery the call gives up, so no
  // second viewer is started for the file.
  switch (SendHelpRequest(canonical, *request)) {
    case HelpDelivery::Delivered: return true;
    case HelpDelivery::Failed: return false;
    case HelpDelivery::NoViewer: break;
  }
  if (command == HELP_QUIT) return true;  // no viewer of that file: nothing to close
  std::string viewer = FindHelpViewer();
  if (viewer.empty()) return false;
  std::vector<std::string> args = HelpRequestOptions(*request);
  args.push_back("--");  // the path is never read as an option
  args.push_back(canonical);
  // True means that the process was started, not that the topic is on screen.
  return StartDetachedProcess(viewer, args).Ok();
}

}  // namespace zelp
