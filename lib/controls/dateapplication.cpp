// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/dateapplication.h"

#include "platform/profile.h"
#include "platform/winexec.h"

namespace zelp {
namespace {

// Reads a command line from the profile and starts it, through a replaceable launcher when one is
// set. The command is read anew for each start, and the launcher's result is dropped.
constexpr int kCommandBuffer = 260;

// An empty std::function tests false, which is how StartDateApplication knows to use WinExec.
std::function<unsigned(const char*, int)>& Launcher() {
  static std::function<unsigned(const char*, int)> launcher;
  return launcher;
}

}  // namespace

std::string DateApplicationCommand() {
  char buffer[kCommandBuffer];
  GetPrivateProfileString("ZELP", "DateApp", "CONTROL.EXE", buffer, sizeof buffer, "zelp.ini");
  return buffer;
}

void StartDateApplication() {
  std::string command = DateApplicationCommand();
  if (command.empty()) return;
  if (Launcher()) Launcher()(command.c_str(), SW_SHOWNORMAL);
  else WinExec(command.c_str(), SW_SHOWNORMAL);
}

void SetDateApplicationLauncher(std::function<unsigned(const char*, int)> launcher) {
  Launcher() = std::move(launcher);
}

}  // namespace zelp
