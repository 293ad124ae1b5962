/*
 * Keeps the program's list of port claims and its one watcher, and calls the watcher as claims
 * come and go. A claim is added before the watcher is asked to yield and removed before it hears
 * of a release, so PortClaimed already gives the new answer inside either callback.
 */
#include "dialer/modem/porthandover.h"

#include <algorithm>
#include <vector>

namespace zelp {
namespace {

struct Claim {
  const void* user;
  int16_t portNumber;
};

std::vector<Claim>& Claims() {
  static std::vector<Claim> claims;
  return claims;
}

PortWatcher*& Watcher() {
  static PortWatcher* watcher = nullptr;
  return watcher;
}

// Zero is a wildcard on both sides: a claim on 0 covers port 3, and asking about 0 finds a claim
// on any port.
bool Covers(const Claim& claim, int16_t portNumber) {
  return claim.portNumber == 0 || portNumber == 0 || claim.portNumber == portNumber;
}

}  // namespace

void SetPortWatcher(PortWatcher* watcher) { Watcher() = watcher; }

void ClaimPort(int16_t portNumber, const void* user) {
  std::vector<Claim>& claims = Claims();
  auto mine =
      std::find_if(claims.begin(), claims.end(), [user](const Claim& c) { return c.user == user; });
  // Repeating the same claim does not make the watcher yield again.
  if (mine != claims.end() && mine->portNumber == portNumber) return;
  if (mine != claims.end()) claims.erase(mine);
  claims.push_back({user, portNumber});
  if (Watcher()) Watcher()->YieldPort(portNumber);
}

void ReleasePort(const void* user) {
  std::vector<Claim>& claims = Claims();
  auto mine =
      std::find_if(claims.begin(), claims.end(), [user](const Claim& c) { return c.user == user; });
  if (mine == claims.end()) return;
  const int16_t portNumber = mine->portNumber;
  claims.erase(mine);
  // Another claim that still covers the port, a claim on 0 included, holds this notice back.
  if (Watcher() && !PortClaimed(portNumber)) Watcher()->PortReleased(portNumber);
}

bool PortClaimed(int16_t portNumber) {
  return std::any_of(Claims().begin(), Claims().end(),
                     [portNumber](const Claim& c) { return Covers(c, portNumber); });
}

}  // namespace zelp
