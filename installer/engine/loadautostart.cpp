// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The login start of the load= programs.
#include "installer/engine/loadautostart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "installer/engine/installercontext.h"
#include "platform/dospath.h"
#include "platform/atomicfile.h"
#include "platform/profile.h"
#include "platform/progman/desktopentry.h"

namespace zelp::installer {
namespace {

// Turns the load= line of the Windows settings into one desktop autostart entry. SyncLoadAutostart
// reads the line, LoadLinePrograms resolves its words to host files, and AutostartExec wraps those
// in a single sh command. With no program found the entry is deleted, so a later call also undoes
// an earlier entry.
bool IsHostFile(const std::string& host) {
  struct stat st;
  return !host.empty() && stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string HostProgram(const std::string& word) {
  // A word with a colon or slash is taken as a path and tried only there; a bare name is looked
  // for in the Windows directory, then the system directory.
  if (word.find_first_of(":\\/") != std::string::npos) {
    std::string host = DosToHostPath(word);
    return IsHostFile(host) ? host : "";
  }
  for (const std::string& dir : {GetWindowsDirectory(), GetSystemDirectory()}) {
    std::string host = DosToHostPath(JoinDosPath(dir, word));
    if (IsHostFile(host)) return host;
  }
  return "";
}

// 'text' for sh, a quote inside closed, escaped and reopened.
std::string ShellQuote(const std::string& text) {
  std::string out = "'";
  // For example, it's becomes 'it'\''s'.
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::vector<std::string> LoadLinePrograms(const std::string& loadValue) {
  std::vector<std::string> programs;
  std::istringstream words(loadValue);
  std::string word;
  while (words >> word) {
    std::string host = HostProgram(word);
    if (!host.empty()) programs.push_back(host);
  }
  return programs;
}

std::string AutostartExec(const std::vector<std::string>& hostPrograms,
                          const std::string& zelpRoot) {
  std::string script = "export ZELP_ROOT=" + ShellQuote(zelpRoot) + ";";
  // Each program runs in the background so that the next need not wait for it; two give 'a' & 'b'
  // &.
  for (const std::string& program : hostPrograms) script += " " + ShellQuote(program) + " &";
  // Quoted a second time, now as one argument in the entry's Exec format.
  return "sh -c " + QuoteExecArgument(script);
}

std::string LoadAutostartPath() { return XdgConfigHome() + "/autostart/zelp-load.desktop"; }

bool SyncLoadAutostart() {
  char buffer[1024];
  int n = GetProfileString("windows", "load", "", buffer, sizeof buffer);
  std::vector<std::string> programs = LoadLinePrograms(std::string(buffer, size_t(n > 0 ? n : 0)));
  std::string path = LoadAutostartPath();
  if (programs.empty()) {
    // The result is ignored, as the entry may not exist.
    unlink(path.c_str());
    return true;
  }
  // The autostart directory may not exist yet, and the entry is written into it.
  if (!MakeHostDirectories(path.substr(0, path.rfind('/')))) return false;
  std::string entry = "[Desktop Entry]\n"
                      "Type=Application\n"
                      "Name=ZELP programs loaded at start-up\n"
                      "Comment=The programs of the load= line of the ZELP Windows settings\n"
                      "Exec=" +
                      AutostartExec(programs, ZelpRootPath()) +
                      "\n"
                      "NoDisplay=true\n"
                      "X-GNOME-Autostart-enabled=true\n";
  return ReplaceFileAtomically(path, entry);
}

}  // namespace zelp::installer
