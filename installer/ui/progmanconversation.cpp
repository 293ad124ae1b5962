// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Talking to Program Manager.
#include "installer/ui/progmanconversation.h"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QElapsedTimer>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/bus/programbus.h"
#include "platform/winexec.h"

namespace zelp::installer {
namespace {

constexpr const char* kService = "org.zelp.dde.PROGMAN";
constexpr int kPollMs = 20;

bool Served() {
  QDBusConnectionInterface* names = ProgramBus().interface();
  return names && names->isServiceRegistered(QString::fromLatin1(kService)).value();
}

// FindWindow, then WinExec and FindWindow again: a Program Manager just started needs a moment
// to take its name. The wait serves no events, as a sent message does not.
bool FindOrStartProgramManager() {
  if (Served()) return true;
  if (WinExec("PROGMAN.EXE", SW_SHOW) <= 31) return false;
  QElapsedTimer waited;
  waited.start();
  while (!Served()) {
    if (waited.elapsed() >= kProgmanStartWaitMs) return false;
    usleep(kPollMs * 1000);
  }
  return true;
}

// The variables that decide where a Program Manager puts a group and what its items name: the
// ZELP root its C:\ drive is in, and the home of its menu files.
constexpr const char* kPlaceVariables[] = {"ZELP_ROOT", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};

// The value of variable in a process's environment block ("" when unset).
std::string EnvironmentValue(const std::string& block, const std::string& variable) {
  const std::string prefix = variable + "=";
  for (size_t start = 0; start < block.size();) {
    size_t end = block.find('\0', start);
    if (end == std::string::npos) end = block.size();
    if (block.compare(start, prefix.size(), prefix) == 0)
      return block.substr(start + prefix.size(), end - start - prefix.size());
    start = end + 1;
  }
  return "";
}

// A Program Manager works in the root and home it was started with, for as long as it runs: one
// left running by an install into another root would take this install's group into that root
// and its HOME, its items naming files that are not there. It serves this install only when it
// was started for the same places (a process that cannot be inspected is taken as another's).
bool ServesThisInstall() {
  QDBusConnectionInterface* names = ProgramBus().interface();
  if (!names) return false;
  QDBusReply<uint> pid = names->servicePid(QString::fromLatin1(kService));
  if (!pid.isValid() || pid.value() == 0) return false;
  std::ifstream file("/proc/" + std::to_string(pid.value()) + "/environ", std::ios::binary);
  if (!file) return false;
  const std::string block{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (block.empty()) return false;
  for (const char* variable : kPlaceVariables) {
    const char* ours = std::getenv(variable);
    if (EnvironmentValue(block, variable) != (ours ? ours : "")) return false;
  }
  return true;
}

}  // namespace

ProgmanConversation::ProgmanConversation() = default;
ProgmanConversation::~ProgmanConversation() { End(); }

bool ProgmanConversation::Begin() {
  End();
  if (!ProgramBusConnected() || !FindOrStartProgramManager() || !ServesThisInstall()) return true;
  auto client = std::make_unique<DdeClient>();
  if (client->Initiate("Progman", "Progman")) client_ = std::move(client);
  return true;
}

// The acknowledgement is not relied on, as Program Manager's never was.
void ProgmanConversation::Execute(const std::string& command) {
  if (client_) client_->Execute(command, kProgmanStartWaitMs * 2);
  else menu_.Execute(command);
}

void ProgmanConversation::End() {
  if (client_) client_->Terminate();
  client_.reset();
}

}  // namespace zelp::installer
