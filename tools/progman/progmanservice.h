// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Program Manager of this desktop: serves the "Progman" DDE conversation on the session bus
// (org.zelp.dde.PROGMAN, topic "PROGMAN") and carries out its group commands on the freedesktop
// menu. It is started on demand, so it ends by itself once no one has talked to it for a while.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/bus/ddeack.h"
#include "platform/bus/ddeserver.h"
#include "platform/desktop/timerdriver.h"
#include "platform/progman/xdgprogramgroup.h"

namespace zelp::progman {

constexpr uint32_t kIdleMs = 60000;

class ProgmanService {
 public:
  // onIdle runs once idleMs have passed without an execute and with no conversation open.
  explicit ProgmanService(std::function<void()> onIdle, uint32_t idleMs = kIdleMs);
  ProgmanService(const ProgmanService&) = delete;
  ProgmanService& operator=(const ProgmanService&) = delete;

  // Takes the bus name; false, with the reason, when another program serves "Progman" already
  // or there is no session bus.
  bool Start(std::string* error);

  // One execute: every command it holds, the acknowledgement positive only when all succeeded.
  unsigned Execute(const std::string& commands);

 private:
  void OnIdleTimer();

  XdgProgramGroups groups_;
  DdeServer server_;
  WindowTimer idle_;
  std::function<void()> onIdle_;
  uint32_t idleMs_;
  bool active_ = false;  // an execute came since the idle timer last fired
};

}  // namespace zelp::progman
