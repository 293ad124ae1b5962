// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test fixture: the whole dialer started as a user starts it, in a fresh ZELP root with the
// simulated modem on COM1, on the test's private session bus; helpers to run zelpdde while the
// dialer keeps serving its queue and to find the Dial dialog it opens.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "dialer/app/dialerapp.h"
#include "dialer/app/dialerframe.h"
#include "dialer/app/tests/programdirectory.h"
#include "dialer/modem/dialdialog.h"
#include "foundation/directorypaths.h"
#include "platform/comm/simmodem.h"
#include "platform/comm/simport.h"
#include "platform/dospath.h"
#include "platform/testing/waitfor.h"
#include "platform/module.h"

namespace zelp {

// Steps that run from timers, so also inside a modal loop that a handler of the dialer opened:
// each waits until its condition holds, then acts. Done() once all have run.
class ModalScript {
 public:
  struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
  };
  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      while (next_ < steps_.size() && steps_[next_].ready()) steps_[next_++].act();
      if (next_ == steps_.size()) timer_.stop();
    });
    timer_.start(10);
  }
  bool Done() const { return next_ == steps_.size(); }
  std::size_t StepsRun() const { return next_; }

 private:
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QTimer timer_;
};

struct ToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Starts zelpdde; Finish serves the queue (and whatever runs in it) until it has ended.
class Zelpdde {
 public:
  explicit Zelpdde(const QStringList& arguments) {
    process_.start(QStringLiteral(ZELPDDE_PATH), arguments);
  }
  bool Ended() const { return process_.state() == QProcess::NotRunning; }
  ToolRun Finish(int ms = 15000) {
    testing::WaitFor([this] { return process_.state() == QProcess::NotRunning; }, ms);
    if (process_.state() != QProcess::NotRunning) process_.kill();
    process_.waitForFinished(2000);
    ToolRun run;
    run.exitCode = process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    run.out = process_.readAllStandardOutput().toStdString();
    run.err = process_.readAllStandardError().toStdString();
    return run;
  }

 private:
  QProcess process_;
};

class RunningDialerTest : public ProgramDirectoryTest {
 protected:
  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    WriteProgramFile("ZELPDIAL.INI",
                     "[Modem Settings]\r\nPort=1\r\nBaud=2400\r\n" + ExtraSettings());
    modem_ = AttachSimModem(1);
    app_ = std::make_unique<ADialerApp>();
    ASSERT_TRUE(app_->StartUp());
  }
  void TearDown() override {
    if (app_) {
      if (ADialerFrame* frame = app_->MainWindow()) frame->close();
      app_->ShutDown();
      app_.reset();
    }
    DetachSimModem(1);
    ProgramDirectoryTest::TearDown();
  }
  virtual std::string ExtraSettings() { return {}; }

 public:
  // The Dial dialog that is up now, or nullptr.
  static ADialDialog* OpenDialDialog() {
    auto* dialog = qobject_cast<ADialDialog*>(QApplication::activeModalWidget());
    return dialog != nullptr && dialog->isVisible() ? dialog : nullptr;
  }
  static QString DialField(ADialDialog* dialog) {
    auto* field = qobject_cast<QLineEdit*>(dialog->Control(8046));
    return field ? field->text() : QString();
  }

 protected:
  // Every command line the modem received that starts with ATD.
  std::vector<std::string> DialCommands() const {
    std::vector<std::string> dials;
    for (const std::string& line : modem_->CommandLines())
      if (line.rfind("ATD", 0) == 0) dials.push_back(line);
    return dials;
  }

  std::shared_ptr<SimModem> modem_;
  std::unique_ptr<ADialerApp> app_;
};

}  // namespace zelp
