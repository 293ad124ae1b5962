// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture: the whole dialer in a fresh ZELP root with the simulated modem on COM1, under the
// virtual clock, started when the test has written its settings (Start), its call watch given
// the time to switch caller ID on; a call is rung and ended on the clock, and the call log read.
#pragma once

#include <QCoreApplication>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialer/app/calllog.h"
#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/incomingcallnotifier.h"
#include "dialer/app/tests/programdirectory.h"
#include "platform/comm/simmodem.h"
#include "platform/comm/simport.h"
#include "platform/testing/virtualclock.h"
#include "platform/tickclock.h"

namespace zelp {

class WatchingDialerTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    SetClock(&clock_);
    modem_ = AttachSimModem(1);
  }
  void TearDown() override {
    if (app_) {
      if (app_->MainWindow()) app_->MainWindow()->close();
      app_->ShutDown();
      app_.reset();
    }
    if (modem_) DetachSimModem(1);
    SetClock(nullptr);
    if (root_) ProgramDirectoryTest::TearDown();
  }

  ADialerFrame* Start() {
    MarkModemConfigured();
    app_ = std::make_unique<ADialerApp>();
    EXPECT_TRUE(app_->StartUp());
    QCoreApplication::processEvents();
    // The call watch switches caller ID on as the modem answers: the clock moves until it has.
    for (int step = 0; app_->MainWindow() &&
                       app_->MainWindow()->CallNotifier()->Watcher().Starting() && step < 100;
         ++step)
      Advance(100);
    return app_->MainWindow();
  }
  void Advance(int64_t ms) {
    for (int64_t step = 0; step < ms; step += 100) {
      clock_.Advance(100);
      QCoreApplication::processEvents();
    }
  }
  // A call from the number (the caller ID naming it callerIdName), rung and ended; the name the
  // call log gave it.
  std::string LoggedNameOfACallFrom(const std::string& number, const std::string& callerIdName) {
    const size_t before = ReadCallLog(CallLogPath()).size();
    SimIncomingCall call;
    call.number = number;
    call.name = callerIdName;
    modem_->QueueIncomingCall(call);
    Advance(25000);
    const std::vector<CallRecord> log = ReadCallLog(CallLogPath());
    if (log.size() != before + 1) return "(not logged)";
    if (log.back().number != number) return "(logged as " + log.back().number + ")";
    return log.back().name;
  }

  VirtualClock clock_;
  std::shared_ptr<SimModem> modem_;
  std::unique_ptr<ADialerApp> app_;
};

}  // namespace zelp
