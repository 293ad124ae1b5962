// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Real SIP peers for the SIP line's tests, on the loopback only: Debian's kamailio as registrar
// and forking proxy (with digest authentication on a db_text subscriber table when asked), and
// baresip as the far end, driven through its ctrl_tcp module (JSON netstrings). Each runs on a
// configuration written to the test's directory, on free ports, ended with the test process.
// Every wait is bounded.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "dialer/modem/tests/peer/keptprocess.h"

namespace zelp::testing {

// A free loopback port (UDP and TCP both unused right now, outside the range the system picks
// ports from, held for this test process alone until it ends), or -1.
int FreeLoopbackPort();
// A UDP socket bound to a port of the loopback the system picks (port is set to it), with
// socket(2)'s flags (SOCK_NONBLOCK); -1 when none could be had.
int LoopbackUdpSocket(int& port, int flags = 0);

// The UDP ports bound by more than one socket now, one a line with the addresses
// (hex, as /proc/net/udp has them): a peer that shares a SIP stack's port takes its replies.
std::string SharedUdpPorts();

struct SipUser {
  std::string name;      // the user part, "5550001"
  std::string password;  // for the subscriber table
};

class KamailioPeer {
 public:
  // users non-empty: REGISTER is challenged and checked against them.
  KamailioPeer(const std::string& dir, const std::vector<SipUser>& users);
  static bool Available(std::string& why);
  bool Running() const { return running_; }
  const std::string& Problem() const { return problem_; }
  int Port() const { return port_; }
  std::string Domain() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string Log() const;
  // How many contacts user has registered now (each binding kamailio saved, less those that
  // unregistered).
  int Bindings(const std::string& user) const;
  // Ends kamailio at once (SIGKILL): the server's address stops answering.
  void Vanish();

 private:
  std::string dir_;
  int port_ = -1;
  bool running_ = false;
  std::string problem_;
  std::unique_ptr<KeptProcess> process_;
};

struct BaresipEvent {
  std::string type;  // "CALL_INCOMING", "CALL_RINGING", "CALL_ESTABLISHED", "CALL_CLOSED"
  std::string json;  // the whole event
};

class BaresipPeer {
 public:
  // Registers user with the registrar at domain ("127.0.0.1:PORT"); displayName goes with its
  // outgoing calls.
  BaresipPeer(const std::string& dir, const std::string& domain, const SipUser& user,
              const std::string& displayName = {});
  ~BaresipPeer();
  static bool Available(std::string& why);
  bool Running() const { return running_; }
  const std::string& Problem() const { return problem_; }
  std::string Log() const;

  // Sends a command ("dial", "accept", "hangup") with its parameter.
  bool Command(const std::string& command, const std::string& params = {});
  // The descriptor events arrive on, for a poll that also runs the code under test.
  int Descriptor() const { return control_; }
  // Reads what arrived (never blocks); the events of it, in order, are kept for Events().
  void ReadEvents();
  const std::vector<BaresipEvent>& Events() const { return events_; }
  bool Saw(const std::string& type) const;
  // The keypad tones heard so far (CALL_DTMF_START), in order.
  std::string TonesHeard() const;
  // Ends baresip at once (SIGKILL), as a far end whose network went away: it says nothing more,
  // not even BYE, and its ports stop answering.
  void Vanish();

 private:
  void Start();

  std::string dir_;
  int control_ = -1;
  bool running_ = false;
  std::string problem_;
  std::string input_;
  std::vector<BaresipEvent> events_;
  std::unique_ptr<KeptProcess> process_;
};

}  // namespace zelp::testing
