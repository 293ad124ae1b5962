// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated modem on COM1 under a virtual clock, in a fresh ZELP root: what the driver and
// modem tests stand on. Tests script the modem and read back what it received.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/marray.h"
#include "foundation/mstring.h"
#include "platform/comm/simport.h"
#include "platform/comm/tests/tempzelproot.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"

namespace zelp {

class ModemFixture : public ::testing::Test {
 protected:
  ModemFixture() {
    SetClock(&clock_);
    modem_ = AttachSimModem(1);
  }
  ~ModemFixture() override {
    for (int port = 1; port <= 9; ++port) DetachSimModem(port);
    SetClock(nullptr);
  }

  static std::vector<std::string> Lines(const MArray& lines) {
    std::vector<std::string> out;
    for (int i = 0; i < lines.GetCount(); ++i) out.emplace_back(lines.GetAt<MString>(i)->View());
    return out;
  }

  TempZelpRoot root_;
  VirtualClock clock_;
  std::shared_ptr<SimModem> modem_;
};

}  // namespace zelp
