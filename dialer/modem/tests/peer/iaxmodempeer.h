// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A real Hayes interpreter for the modem layer's tests: Debian's iaxmodem (a software modem on a
// pty) started on a temporary configuration in its own session, ended by its process id. It
// needs no IAX server; it listens on a loopback UDP port only. Every wait on it is bounded.
// It ends with the test process, even one killed outright, and the next start ends any modem a
// test process left behind all the same (its pid file says which).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <string>

#include "dialer/modem/tests/peer/keptprocess.h"
#include "dialer/modem/tests/peer/peerpidfile.h"

namespace zelp::testing {

// How a modem is set up. Two modems on one machine call each other directly, no server needed:
// a modem dials the modem on its server's port, 4569 (the IAX port) unless serverPort says
// another. A test's called modem listens on a free port of its own and its caller is pointed
// there, so that no other test's dial (every iaxmodem dials 4569) ever rings it.
struct IaxModemOptions {
  int port = 0;        // 0: any free loopback port
  int serverPort = 0;  // 0: the IAX port
  std::string peerName = "zelptest";
  std::string cidName;    // what the called modem reports as NAME= (empty: iaxmodem's default)
  std::string cidNumber;  // and as NMBR=
};

class IaxModemPeer {
 public:
  // Starts iaxmodem with its device link and log in dir; Running() tells whether the link came.
  explicit IaxModemPeer(const std::string& dir, const IaxModemOptions& options = {});
  ~IaxModemPeer();  // ends the modem and waits for it
  IaxModemPeer(const IaxModemPeer&) = delete;
  IaxModemPeer& operator=(const IaxModemPeer&) = delete;

  // False, with the reason, where iaxmodem (or stdbuf) is not installed.
  static bool Available(std::string& why);
  bool Running() const { return running_; }
  const std::string& Problem() const { return problem_; }
  const std::string& Device() const { return device_; }  // the link to the modem's pty
  int Port() const { return port_; }                     // the UDP port it listens on
  const PeerRecord& Record() const { return record_; }   // the modem's pid file, as written
  const std::string& PidFile() const { return pidFile_; }
  static const char* Program();  // the modem program's path
  // A UDP port on the loopback interface that nothing uses right now, or -1.
  static int FreePort();

  // The modem's own log (its standard output), as written so far.
  std::string Log() const;
  // Waits until the log holds text; false when it does not within limit.
  bool WaitForLog(const std::string& text, std::chrono::milliseconds limit) const;

 private:
  // Writes the modem's pid file, so a later start can end it should this process be killed.
  void Remember(const std::string& records, const std::string& config);

  std::string device_;
  std::string logPath_;
  int port_ = 0;
  std::string problem_;
  std::string pidFile_;
  PeerRecord record_;
  std::unique_ptr<KeptProcess> modem_;
  bool running_ = false;
};

}  // namespace zelp::testing
