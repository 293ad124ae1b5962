// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// PrivateBus: a session bus of its own for one benchmark run (dbus-daemon --session), so that a
// run neither meets a program of the user's session nor leaves a name behind. Ends with the object.
#pragma once

#include <string>

#include <sys/types.h>

namespace zelp::bench {

class PrivateBus {
 public:
  PrivateBus();   // starts the daemon and waits for its address
  ~PrivateBus();  // ends the daemon
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  bool Ok() const { return !address_.empty(); }
  const std::string& Address() const { return address_; }  // for DBUS_SESSION_BUS_ADDRESS

 private:
  pid_t pid_ = -1;
  std::string address_;
};

}  // namespace zelp::bench
