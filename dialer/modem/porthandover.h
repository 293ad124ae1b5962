// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// PortHandover: who holds a COM port in this program. A call watcher holds its port only while
// nobody else wants it: an MZelpComm made with the handover claims its port as it opens it (the
// watcher is told to let it go, and does so before the open goes on) and keeps the claim until it
// is shut or destroyed; a dialog that may open ports at any moment holds a PortClaim for its whole
// run. When the last claim on a port goes, the watcher is told it may take the port back. The
// program owns one and hands it to what opens ports; single-threaded, like the comm functions.
#pragma once

#include <cstdint>
#include <vector>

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

class PortHandover {
 public:
  PortHandover() = default;
  PortHandover(const PortHandover&) = delete;
  PortHandover& operator=(const PortHandover&) = delete;

  // The watcher told of claims, or null. It stays its own: it attaches while it watches and
  // detaches before it goes.
  void SetWatcher(PortWatcher* watcher) { watcher_ = watcher; }
  PortWatcher* Watcher() const { return watcher_; }

  // portNumber 0 claims every port. A user claims at most one port at a time: a new claim by the
  // same user replaces its old one.
  void Claim(int16_t portNumber, const void* user);
  void Release(const void* user);
  // True while some claim covers the port.
  bool Claimed(int16_t portNumber) const;

 private:
  struct Holder {
    const void* user;
    int16_t portNumber;
  };
  std::vector<Holder> claims_;
  PortWatcher* watcher_ = nullptr;
};

// A claim for a scope: a dialog that talks to the modem now and then (Modem Settings). Without a
// handover (nobody watches a port) it does nothing.
class PortClaim {
 public:
  explicit PortClaim(PortHandover* ports, int16_t portNumber = 0) : ports_(ports) {
    if (ports_) ports_->Claim(portNumber, this);
  }
  ~PortClaim() {
    if (ports_) ports_->Release(this);
  }
  PortClaim(const PortClaim&) = delete;
  PortClaim& operator=(const PortClaim&) = delete;

 private:
  PortHandover* ports_;
};

}  // namespace zelp
