// Who holds a COM port in this program. A call watcher holds its port only while nobody else
// wants it: every MZelpComm that opens a port claims it first (the watcher is told to let it go,
// and does so before the open goes on) and keeps the claim until it is destroyed; a dialog that
// may open ports at any moment holds a PortClaim for its whole run. When the last claim on a port
// goes, the watcher is told it may take the port back. Single-threaded, like the comm functions.
#pragma once

#include <cstdint>

namespace zelp {

class PortWatcher {
 public:
  // Close the port now (portNumber 0: whatever port is held).
  virtual void YieldPort(int16_t portNumber) = 0;
  // No claim is left on the port (0: on any port); the watcher may open it again later.
  virtual void PortReleased(int16_t portNumber) = 0;

 protected:
  ~PortWatcher() = default;
};

// The one watcher, or null; the caller keeps ownership.
void SetPortWatcher(PortWatcher* watcher);

// portNumber 0 claims every port. A user claims at most one port at a time: a new claim by the
// same user replaces its old one.
void ClaimPort(int16_t portNumber, const void* user);
void ReleasePort(const void* user);
// True while some claim covers the port.
bool PortClaimed(int16_t portNumber);

// A claim for a scope: a dialog that talks to the modem now and then (Modem Settings).
class PortClaim {
 public:
  explicit PortClaim(int16_t portNumber = 0) { ClaimPort(portNumber, this); }
  ~PortClaim() { ReleasePort(this); }
  PortClaim(const PortClaim&) = delete;
  PortClaim& operator=(const PortClaim&) = delete;
};

}  // namespace zelp
