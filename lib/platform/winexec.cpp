// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// WinExec: the command line's program is found and its arguments mapped to host paths here;
// the start itself is a detached process (platform/detachedprocess.h).
#include "platform/winexec.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asciicase.h"
#include "platform/asciitext.h"
#include "platform/detachedprocess.h"
#include "platform/dospath.h"
#include "platform/hostpath.h"
#include "platform/module.h"

namespace zelp {
namespace {

struct DesktopEquivalent {
  std::string_view dosName;             // lower case, as the data name it
  // Unused places at the end are nullptr, and DesktopCommand stops at the first one, so a name
  // placed after a null would never be tried.
  std::array<const char*, 9> programs;  // the first one on the host PATH is started
  bool openFilesWithXdg;                // with file arguments and no program: xdg-open
};

constexpr DesktopEquivalent kDesktopEquivalents[] = {
    {"control.exe",
     {"gnome-control-center", "systemsettings", "xfce4-settings-manager", "mate-control-center",
      "cinnamon-settings", "lxqt-config", nullptr, nullptr, nullptr},
     false},
    {"notepad.exe",
     {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "pluma", "xed", "featherpad",
      "leafpad"},
     true},
};

// An empty hostPath means nothing was found, and only then does error carry a WinExec code. A
// found program leaves error at 0.
struct Resolved {
  std::string hostPath;
  unsigned error = 0;
};

// Blank-separated words; double quotes group a word with blanks in it (and are dropped).
std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false, quoted = false;
  for (char c : line) {
    if (c == '"') {
      // A quote only toggles grouping and may stand inside a word: C:\"My Docs"\A.TXT becomes the
      // single word C:\My Docs\A.TXT. Setting inWord here keeps "" as an empty argument instead of
      // losing it. A quote left open groups everything up to the end of the line.
      quoted = !quoted;
      inWord = true;
    } else if (IsBlank(c) && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

std::string_view BaseName(std::string_view dos) {
  size_t cut = dos.find_last_of("\\/:");
  return cut == std::string_view::npos ? dos : dos.substr(cut + 1);
}

// "NAME.EXE" may be the host program "name"; "NAME" may be "NAME.EXE".
std::vector<std::string> NameVariants(std::string_view name) {
  std::string folded = ToLowerAscii(name);
  size_t dot = folded.rfind('.');
  std::string ext = dot == std::string::npos ? "" : folded.substr(dot);
  if (ext == ".exe" || ext == ".com") return {std::string(name), std::string(name.substr(0, dot))};
  if (ext.empty()) return {std::string(name) + ".EXE", std::string(name)};
  return {std::string(name)};
}

bool IsRegularFile(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FindInDosDirectory(const std::string& dosDir, std::string_view name) {
  std::string prefix = dosDir;
  // A directory ending in a colon gets no backslash, because that would turn the drive-relative
  // C:X.EXE into C:\X.EXE in the root.
  if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != '/' && prefix.back() != ':')
    prefix += '\\';
  for (const std::string& variant : NameVariants(name)) {
    std::string host = DosToHostPath(prefix + variant);
    // A directory that happens to bear the program's name is passed over, and the next variant is
    // tried.
    if (!host.empty() && IsRegularFile(host)) return host;
  }
  return std::nullopt;
}

std::optional<std::string> FindOnHostPath(std::string_view name) {
  // Host directories are turned into DOS form so that they go through the same variant search as
  // DOS ones. Both variants are tried in one directory before the next directory is looked at.
  for (const std::string& dir : HostPathDirectories())
    if (auto found = FindInDosDirectory(HostToDosPath(dir), name)) return found;
  return std::nullopt;
}

std::optional<std::string> FindInDosPlaces(std::string_view name) {
  // The order is the search order: a program in the current directory hides one of the same name
  // in the later places.
  const std::string places[] = {GetCurrentDosDirectory(), GetModuleDirectory(),
                                GetWindowsDirectory(), GetSystemDirectory()};
  for (const std::string& dir : places)
    if (auto found = FindInDosDirectory(dir, name)) return found;
  return std::nullopt;
}

const DesktopEquivalent* WellKnown(std::string_view dosName) {
  std::string folded = ToLowerAscii(BaseName(dosName));
  if (folded.find('.') == std::string::npos) folded += ".exe";
  for (const DesktopEquivalent& e : kDesktopEquivalents)
    if (e.dosName == folded) return &e;
  return nullptr;
}

// The desktop program standing in for a Windows one; argv[0] is filled in, files may follow.
std::optional<std::vector<std::string>> DesktopCommand(const DesktopEquivalent& e, bool hasFiles) {
  for (const char* program : e.programs) {
    if (!program) break;
    if (auto found = FindOnHostPath(program)) return std::vector<std::string>{*found};
  }
  // xdg-open is a last resort and needs a file to open, so without arguments the lookup fails
  // instead.
  if (e.openFilesWithXdg && hasFiles)
    if (auto xdg = FindOnHostPath("xdg-open")) return std::vector<std::string>{*xdg};
  return std::nullopt;
}

Resolved ResolveExplicitPath(const std::string& dosPath) {
  std::string host = DosToHostPath(dosPath);
  if (host.empty()) return {"", kWinExecPathNotFound};
  std::string_view base = BaseName(dosPath);
  if (auto found = FindInDosDirectory(dosPath.substr(0, dosPath.size() - base.size()), base))
    return {*found, 0};
  // Nothing matched, so the parent directory decides which error the caller sees: path not found
  // when it is missing, file not found when it exists. A slash at position 0 means the parent is
  // the root itself, which the substr would turn into an empty string.
  size_t slash = host.find_last_of('/');
  if (slash != std::string::npos && !IsDirectory(slash == 0 ? "/" : host.substr(0, slash)))
    return {"", kWinExecPathNotFound};
  return {"", kWinExecFileNotFound};
}

// An argument naming a DOS path reaches the host program as a host path.
std::string MapArgument(const std::string& word) {
  bool drivePath = word.size() >= 3 && word[1] == ':' && (word[2] == '\\' || word[2] == '/') &&
                   IsAsciiLetter(word[0]);
  if (!drivePath && word.find('\\') == std::string::npos) return word;
  std::string host = DosToHostPath(word);
  return host.empty() ? word : host;
}

unsigned ErrorFromErrno(int error) {
  switch (error) {
    case ENOENT: return kWinExecFileNotFound;
    case ENOTDIR: return kWinExecPathNotFound;
    case EACCES:
    case EPERM: return kWinExecAccessDenied;
    case ENOMEM:
    case EAGAIN:
    case E2BIG: return kWinExecNoMemory;
    default: return kWinExecInvalidExe;
  }
}

unsigned Launch(const std::string& program, const std::vector<std::string>& args) {
  std::string cwd = DosToHostPath(GetCurrentDosDirectory());
  // The child is given the current DOS directory only when it exists on the host; otherwise the
  // path is left empty.
  if (!IsDirectory(cwd)) cwd.clear();
  StartedProcess started = StartDetachedProcess(program, args, cwd);
  if (!started.Ok()) return started.error ? ErrorFromErrno(started.error) : kWinExecNoMemory;
  // Callers read results above 31 as success, so a small process id must not be returned as it is:
  // pid 7 becomes 32, pid 4100 stays 4100.
  return started.pid > 31 ? unsigned(started.pid) : 32u;
}

Resolved ResolveProgram(const std::string& word) {
  if (word.find_first_of("\\/:") != std::string::npos) return ResolveExplicitPath(word);
  if (auto found = FindInDosPlaces(word)) return {*found, 0};
  // This check must stay ahead of the host PATH search, which would otherwise accept a host
  // program named notepad before the table's editors are tried. The empty path sends WinExec on to
  // DesktopCommand.
  if (WellKnown(word)) return {"", kWinExecFileNotFound};  // the desktop's equivalent decides
  if (auto found = FindOnHostPath(word)) return {*found, 0};
  return {"", kWinExecFileNotFound};
}

}  // namespace

unsigned WinExec(const char* commandLine, int showCommand) {
  std::vector<std::string> words = SplitWords(commandLine ? commandLine : "");
  if (words.empty()) return kWinExecFileNotFound;
  std::vector<std::string> args;
  for (size_t i = 1; i < words.size(); ++i) args.push_back(MapArgument(words[i]));
  Resolved program = ResolveProgram(words[0]);
  if (program.hostPath.empty()) {
    // Explicit paths get this second chance too: C:\WINDOWS\NOTEPAD.EXE starts a desktop editor
    // when that file does not exist. For other names the error from ResolveProgram stands.
    const DesktopEquivalent* e = WellKnown(words[0]);
    if (!e) return program.error;
    auto command = DesktopCommand(*e, !args.empty());
    if (!command) return kWinExecFileNotFound;
    program.hostPath = (*command)[0];
  }
  // A file without execute permission is reported as access denied here, before a process is
  // created for it.
  if (access(program.hostPath.c_str(), X_OK) != 0) return kWinExecAccessDenied;
  return Launch(program.hostPath, args);
}

}  // namespace zelp
