// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// PtyModem: a pseudo-terminal standing in for a modem, for the tests and benchmarks that drive
// the serial-port code over a real tty. The test plays the modem on Master(); LinkAs(n) puts
// Device() behind COMn of the current ZELP root. The slave end stays open until CloseSlave or
// the end of the object, so the pty outlives the port's reopens; CloseMaster is the modem gone.
// AnsweringModem plays a modem that says OK to every command line.
#pragma once

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/dospath.h"

namespace zelp::testing {

class PtyModem {
 public:
  // settings: the terminal settings the pty starts with (a fresh tty's when null).
  explicit PtyModem(const termios* settings = nullptr) {
    char name[256];
    if (openpty(&master_, &slave_, name, const_cast<termios*>(settings), nullptr) != 0) {
      error_ = errno;
      master_ = slave_ = -1;
      return;
    }
    device_ = name;
  }
  ~PtyModem() {
    CloseSlave();
    CloseMaster();
  }
  PtyModem(const PtyModem&) = delete;
  PtyModem& operator=(const PtyModem&) = delete;

  bool Ok() const { return !error_; }
  int OpenError() const { return error_; }  // errno of a failed openpty
  int Master() const { return master_; }
  int Slave() const { return slave_; }
  const std::string& Device() const { return device_; }

  // dosdevices/comN of the current ZELP root becomes a link to the pty (in place of any entry).
  void LinkAs(int port) const {
    const std::filesystem::path dosdevices = ZelpRootPath() + "/dosdevices";
    std::filesystem::create_directories(dosdevices);
    const std::filesystem::path entry = dosdevices / ("com" + std::to_string(port));
    std::filesystem::remove(entry);
    std::filesystem::create_symlink(device_, entry);
  }

  void CloseSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }
  void CloseMaster() {
    if (master_ >= 0) close(master_);
    master_ = -1;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string device_;
  int error_ = 0;
};

// Plays the modem on a pty's master from a thread of its own: OK to each command line (each CR),
// until the object ends, so that a driver's waits on a real device never run to their time-outs.
// The thread sleeps in poll between lines and wakes at once for the end.
class AnsweringModem {
 public:
  explicit AnsweringModem(int master) : master_(master) {
    if (pipe(wake_) != 0) wake_[0] = wake_[1] = -1;
    thread_ = std::thread([this] { Run(); });
  }
  ~AnsweringModem() {
    stop_ = true;
    if (wake_[1] >= 0) (void)!write(wake_[1], "x", 1);
    thread_.join();
    for (int fd : wake_)
      if (fd >= 0) close(fd);
  }
  AnsweringModem(const AnsweringModem&) = delete;
  AnsweringModem& operator=(const AnsweringModem&) = delete;

  int Lines() const { return lines_; }

 private:
  void Run() {
    while (!stop_) {
      pollfd ready[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
      if (poll(ready, 2, wake_[0] >= 0 ? -1 : 10) <= 0) continue;
      if (!(ready[0].revents & POLLIN)) {
        poll(&ready[1], 1, 10);  // no port open on the line (a hang-up): nothing to read yet
        continue;
      }
      char buffer[256];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      for (ssize_t i = 0; i < n; ++i) {
        if (buffer[i] != '\r') continue;
        ++lines_;
        if (write(master_, "\r\nOK\r\n", 6) != 6) return;
      }
    }
  }

  int master_;
  int wake_[2] = {-1, -1};
  std::atomic<bool> stop_{false};
  std::atomic<int> lines_{0};
  std::thread thread_;
};

}  // namespace zelp::testing
