// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The "Progman" DDE conversation of the program group. The partner is the Program Manager that
// serves org.zelp.dde.PROGMAN on the session bus; when no one does, PROGMAN.EXE (the project's
// progman program) is started and looked for again, as the installer always did. Only when no
// Program Manager can be reached, or the one that serves the bus works for another ZELP root or
// home than the installer's own, does the installer write the freedesktop menu itself.
#pragma once

#include <memory>
#include <string>

#include "platform/bus/ddeclient.h"
#include "platform/progman/xdgprogramgroup.h"

namespace zelp::installer {

// How long a Program Manager just started has to appear on the bus.
constexpr int kProgmanStartWaitMs = 5000;

class ProgmanConversation {
 public:
  ProgmanConversation();
  ~ProgmanConversation();
  // Always succeeds: the bus partner when one acknowledges, else the freedesktop menu.
  bool Begin();
  void Execute(const std::string& command);
  void End();
  bool OverBus() const { return client_ != nullptr; }

 private:
  std::unique_ptr<DdeClient> client_;
  XdgProgramGroups menu_;
};

}  // namespace zelp::installer
