// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/porthandover.h"

#include <algorithm>

namespace zelp {
namespace {

// Zero is a wildcard on both sides: a claim on 0 covers port 3, and a question about 0 is met by a
// claim on port 3.
bool Covers(int16_t claimed, int16_t portNumber) {
  return claimed == 0 || portNumber == 0 || claimed == portNumber;
}

}  // namespace

void PortHandover::Claim(int16_t portNumber, const void* user) {
  auto mine = std::find_if(claims_.begin(), claims_.end(),
                           [user](const Holder& h) { return h.user == user; });
  // A repeated claim on the same port ends here, so the watcher isn't told to yield again.
  if (mine != claims_.end() && mine->portNumber == portNumber) return;
  if (mine != claims_.end()) claims_.erase(mine);
  claims_.push_back({user, portNumber});
  // The claim is already listed, so Claimed answers true if asked from within YieldPort.
  if (watcher_) watcher_->YieldPort(portNumber);
}

void PortHandover::Release(const void* user) {
  auto mine = std::find_if(claims_.begin(), claims_.end(),
                           [user](const Holder& h) { return h.user == user; });
  if (mine == claims_.end()) return;
  // Copied out first, because erase invalidates the iterator.
  const int16_t portNumber = mine->portNumber;
  claims_.erase(mine);
  // Asked after the erase, so only other users' claims count: releasing port 1 while someone holds
  // 0 tells the watcher nothing.
  if (watcher_ && !Claimed(portNumber)) watcher_->PortReleased(portNumber);
}

bool PortHandover::Claimed(int16_t portNumber) const {
  return std::any_of(claims_.begin(), claims_.end(),
                     [portNumber](const Holder& h) { return Covers(h.portNumber, portNumber); });
}

}  // namespace zelp
