// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Listens on a help file's request channel the way a running viewer does, in a thread: takes one
// request, keeps it, and answers OK (or stays silent, to play a hung viewer).
#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/help/helpchannel.h"

namespace zelp::testing {

class FakeChannelViewer {
 public:
  FakeChannelViewer(const std::string& canonicalHelpPath, bool answer) : answer_(answer) {
    std::string path = HelpChannelPath(canonicalHelpPath);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    ::unlink(path.c_str());
    ok_ = ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
          ::listen(listener_, 4) == 0;
    if (ok_) thread_ = std::thread([this] { Serve(); });
  }
  ~FakeChannelViewer() {
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }
  bool ok() const { return ok_; }
  // What the one request carried; valid once the sender has returned.
  const std::string& received() const { return received_; }

 private:
  void Serve() {
    pollfd p{listener_, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) return;
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    char buf[256];
    while (!IsCompleteHelpMessage(received_)) {
      pollfd c{fd, POLLIN, 0};
      if (::poll(&c, 1, 5000) <= 0) break;
      ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) break;
      received_.append(buf, size_t(n));
    }
    if (answer_) {
      (void)!::send(fd, kHelpReplyOk, 3, MSG_NOSIGNAL);
    } else {
      pollfd c{fd, POLLIN, 0};
      ::poll(&c, 1, 2000);  // silent until the sender gives up and closes
    }
    ::close(fd);
  }

  bool answer_;
  bool ok_ = false;
  int listener_ = -1;
  std::string received_;
  std::thread thread_;
};

}  // namespace zelp::testing
