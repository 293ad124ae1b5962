// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A flood of callers on the SIP line: the whole dialer program (a desk on a bus of its own, dunst
// showing its notifications) registered with a real kamailio, and a burst of well-formed INVITEs
// from one loopback socket through that kamailio, each its own caller, none ever ACKing. One
// rings, with one notification; every other caller hears busy at once; the dialer answers a
// D-Bus request meanwhile; once the ringing caller gives up the call is logged as missed and the
// next caller (baresip) rings as any other. Every wait is bounded.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "dialer/app/tests/sipdesk.h"

namespace zelp {
namespace {

using namespace std::chrono_literals;
using testing::SipDesk;

const std::string kDesk = "5550001";
constexpr int kCallers = 200;

// The callers: raw SIP requests from one UDP socket on the loopback, and the responses that
// come back, by status code and Call-ID. The responses are taken in on a thread of their own as
// they arrive: kamailio's 100 Trying and the busy answers of 200 callers overflow a socket's
// receive buffer that nobody empties for a moment, and a lost 180 is never sent again.
class CallerFlood {
 public:
  CallerFlood(int serverPort, std::string domain)
      : fd_(testing::LoopbackUdpSocket(port_, SOCK_NONBLOCK)), domain_(std::move(domain)) {
    server_.sin_family = AF_INET;
    server_.sin_port = htons(static_cast<uint16_t>(serverPort));
    server_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    reader_ = std::thread([this] { TakeIn(); });
  }
  ~CallerFlood() {
    stop_ = true;
    reader_.join();
    if (fd_ >= 0) close(fd_);
  }
  CallerFlood(const CallerFlood&) = delete;
  CallerFlood& operator=(const CallerFlood&) = delete;

  bool Invite(int caller, const std::string& callee) {
    return Send(Request("INVITE", caller, callee));
  }
  // The caller gives up: CANCEL of its INVITE (the same branch).
  bool Cancel(int caller, const std::string& callee) {
    return Send(Request("CANCEL", caller, callee));
  }

  // The callers whose INVITE had a response with code, by number.
  std::vector<int> With(int code) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<int> callers;
    const auto found = answered_.find(code);
    if (found == answered_.end()) return callers;
    for (const std::string& callId : found->second)
      callers.push_back(std::atoi(callId.c_str() + 6));
    return callers;
  }

 private:
  void TakeIn() {
    char buffer[65536];
    while (!stop_) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, 20) <= 0) continue;
      for (ssize_t got; (got = recv(fd_, buffer, sizeof buffer, 0)) > 0;) {
        const std::string message(buffer, static_cast<size_t>(got));
        if (message.rfind("SIP/2.0 ", 0) != 0) continue;
        const int code = std::atoi(message.c_str() + 8);
        const size_t at = message.find("\r\nCall-ID: ");
        if (at == std::string::npos) continue;
        const size_t start = at + 11;
        const std::string callId = message.substr(start, message.find("\r\n", start) - start);
        if (message.find(" INVITE\r\n") == std::string::npos) continue;
        const std::lock_guard<std::mutex> lock(mutex_);
        answered_[code].insert(callId);
      }
    }
  }
  std::string Request(const std::string& method, int caller, const std::string& callee) const {
    const std::string n = std::to_string(caller);
    const std::string uri = "sip:" + callee + "@" + domain_;
    const std::string user = "5559" + std::string(3 - std::min<size_t>(3, n.size()), '0') + n;
    return method + " " + uri + " SIP/2.0\r\n" +
           "Via: SIP/2.0/UDP 127.0.0.1:" + std::to_string(port_) + ";branch=z9hG4bK-flood-" + n +
           ";rport\r\n" + "Max-Forwards: 70\r\n" + "From: \"Flood caller " + n + "\" <sip:" + user +
           "@127.0.0.1>;tag=flood-" + n + "\r\n" + "To: <" + uri + ">\r\n" + "Call-ID: flood-" + n +
           "@127.0.0.1\r\n" + "CSeq: 1 " + method + "\r\n" + "Contact: <sip:" + user +
           "@127.0.0.1:" + std::to_string(port_) + ">\r\n" + "Content-Length: 0\r\n\r\n";
  }
  bool Send(const std::string& text) {
    return sendto(fd_, text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&server_),
                  sizeof server_) == static_cast<ssize_t>(text.size());
  }

  int port_ = 0;  // before fd_: the socket's making sets it
  int fd_;
  std::string domain_;
  sockaddr_in server_{};
  mutable std::mutex mutex_;
  std::map<int, std::set<std::string>> answered_;  // status code -> Call-IDs, under mutex_
  std::atomic<bool> stop_{false};
  std::thread reader_;  // last: it starts once everything it uses is made
};

using SipInviteFloodTest = testing::SipDeskTest;

TEST_F(SipInviteFloodTest, OneCallerRingsTheRestHearBusyAndTheDialerKeepsAnswering) {
  SipDesk& desk = AddDesk("desk", kDesk);
  ASSERT_EQ(desk.Start(), "");
  ASSERT_TRUE(SipDesk::Within([&] { return kamailio_->Bindings(kDesk) == 1; }, 10s)) << desk.Log();

  CallerFlood flood(kamailio_->Port(), kamailio_->Domain());
  for (int caller = 0; caller < kCallers; ++caller) ASSERT_TRUE(flood.Invite(caller, kDesk));
  // While the dialer works through them, a D-Bus request is answered at once.
  const auto asked = std::chrono::steady_clock::now();
  const std::string answer = desk.Tool({ZELPDDE_PATH, "hangup"});
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s) << answer;
  // Each has its answer soon: none waits behind the others for the dialer to take them in.
  ASSERT_TRUE(SipDesk::Within(
      [&] { return flood.With(180).size() + flood.With(486).size() >= kCallers; }, 5s))
      << flood.With(180).size() << " ringing, " << flood.With(486).size() << " busy\n"
      << desk.Log();
  ASSERT_EQ(flood.With(180).size(), 1u);
  EXPECT_EQ(flood.With(486).size(), static_cast<size_t>(kCallers - 1));
  const int ringing = flood.With(180)[0];

  // One notification, of the caller that rings; none was shown and taken back for the others.
  EXPECT_EQ(desk.Notifications(), 1);
  EXPECT_EQ(desk.Tool({"/usr/bin/dunstctl", "count", "history"}), "0\n");
  EXPECT_TRUE(desk.Outcomes().empty());

  // It gives up: missed, and the notification goes.
  ASSERT_TRUE(flood.Cancel(ringing, kDesk));
  ASSERT_TRUE(SipDesk::Within([&] { return !desk.Outcomes().empty(); }, 2s)) << desk.Log();
  EXPECT_EQ(desk.Outcomes(), std::vector<std::string>{"in missed"});
  ASSERT_TRUE(SipDesk::Within([&] { return desk.Notifications() == 0; }, 5s));
  const std::string shown = desk.History();
  EXPECT_NE(shown.find("Flood caller " + std::to_string(ringing)), std::string::npos) << shown;

  // The next caller rings as any other.
  caller_->Command("dial", AddressOf(kDesk));
  ASSERT_TRUE(SipDesk::Within([&] { return desk.Notifications() == 1; }, 5s)) << desk.Log();
  caller_->Command("hangup");
  ASSERT_TRUE(SipDesk::Within([&] { return desk.Outcomes().size() == 2; }, 5s));
  EXPECT_EQ(desk.Outcomes().back(), "in missed");
  EXPECT_TRUE(desk.Running()) << desk.Log();
}

}  // namespace
}  // namespace zelp
