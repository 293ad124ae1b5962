// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// PtyModemRoot: a private ZELP root and port-lock directory whose COM1 (dosdevices/com1) is a
// pseudo-terminal (testing::PtyModem), for benchmarks that drive the modem code over a real tty in
// real time. The bench plays the modem on Master(); the root is removed at the end.
#pragma once

#include <filesystem>
#include <string>

#include "platform/comm/portlock.h"
#include "platform/testing/ptymodem.h"
#include "platform/testing/temproot.h"

namespace zelp::bench {

class PtyModemRoot {
 public:
  PtyModemRoot() {
    std::filesystem::create_directories(root_.path() + "/lock");
    SetCommLockDirectory(root_.path() + "/lock");
    if (modem_.Ok()) modem_.LinkAs(1);
  }
  ~PtyModemRoot() { SetCommLockDirectory(""); }
  PtyModemRoot(const PtyModemRoot&) = delete;
  PtyModemRoot& operator=(const PtyModemRoot&) = delete;

  bool Ok() const { return modem_.Ok(); }
  int Master() const { return modem_.Master(); }
  int Slave() const { return modem_.Slave(); }
  const std::string& Device() const { return modem_.Device(); }
  int OpenError() const { return modem_.OpenError(); }
  void CloseSlave() { modem_.CloseSlave(); }

 private:
  testing::TempRoot root_;
  testing::PtyModem modem_;
};

}  // namespace zelp::bench
