// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Progman DDE service.
#include "tools/progman/progmanservice.h"

namespace zelp::progman {
namespace {

constexpr unsigned kIdleTimer = 1;

}  // namespace

ProgmanService::ProgmanService(std::function<void()> onIdle, uint32_t idleMs)
    : server_("PROGMAN", "PROGMAN",
              [this](const std::string& command, DdeAcknowledgement ack) {
                ack.Acknowledge(Execute(command));
              }),
      idle_([this](unsigned) { OnIdleTimer(); }),
      onIdle_(std::move(onIdle)),
      idleMs_(idleMs) {}

bool ProgmanService::Start(std::string* error) {
  if (!server_.Start(error)) return false;
  idle_.Set(kIdleTimer, idleMs_);
  return true;
}

unsigned ProgmanService::Execute(const std::string& commands) {
  active_ = true;
  return groups_.Execute(commands) ? kDdeAckPositive : kDdeAckNegative;
}

// A conversation still open keeps the service: its client may send more at any time.
void ProgmanService::OnIdleTimer() {
  bool idle = !active_ && !server_.InConversation();
  active_ = false;
  if (!idle) return;
  idle_.Kill(kIdleTimer);
  if (onIdle_) onIdle_();
}

}  // namespace zelp::progman
