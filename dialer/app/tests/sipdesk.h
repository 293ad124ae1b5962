// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture part: one desk on the SIP line, the whole dialer program as a user runs it. The
// program is copied into a folder of its own with its plugin beside it, its settings name a SIP
// account (Line=SIP, WatchCalls on, no sound card), and it runs on a dbus-daemon of its own
// (nothing activated on it: no Secret Service, no notification daemon but the desk's dunst),
// with its own ZELP root and XDG folders. Everything it starts ends with the test process.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/modem/tests/peer/keptprocess.h"
#include "dialer/sip/tests/peer/sippeers.h"

namespace zelp::testing {

class SipDesk {
 public:
  // address: the account ("sip:5550001@127.0.0.1:5060"), registrar: its server. A password
  // is kept where the dialer looks for it: in a Secret Service (gnome-keyring) on the desk's bus.
  SipDesk(const std::filesystem::path& dir, const std::string& address,
          const std::string& registrar, const std::string& password = {});
  SipDesk(const SipDesk&) = delete;
  SipDesk& operator=(const SipDesk&) = delete;

  // "" once the bus, dunst on it and the program run; else what did not start.
  std::string Start();

  // How many notifications its dunst shows; -1 when dunst did not answer.
  int Notifications() const;
  // The notifications dunst has closed, as dunstctl prints them (JSON).
  std::string History() const;
  // The user opens the notification's menu and picks Answer.
  void PickAnswer() const;
  // The menu dunst offered at the last pick.
  std::string Menu() const;
  // What a program run on the desk's bus and root prints (ended after 5 s).
  std::string Tool(const std::vector<std::string>& command) const;

  // The direction and outcome of each call its log holds, oldest first: "in missed".
  std::vector<std::string> Outcomes() const;

  bool Running();
  std::string Log() const;

  // Polls done() every 20 ms until it holds or limit has passed.
  static bool Within(const std::function<bool()>& done, std::chrono::milliseconds limit);

 private:
  std::vector<std::string> Environment() const;
  std::unique_ptr<KeptProcess> Run(const std::vector<std::string>& command,
                                   const std::string& log) const;

  // "" once gnome-keyring serves the desk's bus and holds the account's password.
  std::string StartKeyring();

  std::filesystem::path dir_;
  std::string address_;
  std::string password_;
  std::unique_ptr<KeptProcess> bus_;
  std::unique_ptr<KeptProcess> keyring_;
  std::unique_ptr<KeptProcess> dunst_;
  std::unique_ptr<KeptProcess> program_;
};

// The fixture of tests with desks: a kamailio on the loopback as registrar and forking proxy
// (open: no password asked), baresip as "Bob Baker" (5550002) to call them, and the desks a test
// adds, all in one scratch folder removed at the end. Skipped where a peer, dunst or an X server
// for it is missing.
class SipDeskTest : public ::testing::Test {
 protected:
  static inline const SipUser kCaller{"5550002", "caller-secret"};

  void SetUp() override;
  // users non-empty: kamailio asks them (and the caller) for their passwords; before SetUp.
  void AskPasswords(const std::vector<SipUser>& users) { users_ = users; }
  void TearDown() override;
  // A desk registering user's address with the kamailio (with the user's password where
  // passwords are asked); not started yet.
  SipDesk& AddDesk(const std::string& name, const std::string& user);
  std::string AddressOf(const std::string& user) const {
    return "sip:" + user + "@" + kamailio_->Domain();
  }
  // Within, reading the caller's events meanwhile.
  bool CallerWithin(const std::function<bool()>& done, std::chrono::milliseconds limit);

  std::filesystem::path dir_;
  std::unique_ptr<KamailioPeer> kamailio_;
  std::unique_ptr<BaresipPeer> caller_;
  std::vector<std::unique_ptr<SipDesk>> desks_;
  std::vector<SipUser> users_;
};

}  // namespace zelp::testing
