// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A Dial session's world without a screen: a simulated modem on COM1 under a virtual clock, a
// settings file in a fresh ZELP root, and the dialer's strings. The view records what the session
// shows, as the dialog's controls would hold it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialer/modem/dialsession.h"
#include "dialer/modem/tests/dialplaced.h"
#include "dialer/modem/tests/modemfixture.h"
#include "platform/profile.h"
#include "platform/tickclock.h"
#include "resources/zelpdial/dialdialog.h"
#include "resources/zelpdial/modemstrings.h"

namespace zelp {

struct RecordedView final : DialSessionView {
  MString field, name, button{"Dial"}, status;
  bool redial = false, buttonEnabled = true, ended = false;
  int endResult = -1, timerResets = 0, timerStops = 0, timerResumes = 0;
  uint32_t timerStart = 0, timerStoppedAt = 0;
  std::vector<unsigned> messages;
  std::vector<std::string> details;  // one for each message
  // "status / button" after each change of either, as the dialog shows them.
  std::vector<std::string> shown;
  // Runs while a message is up, as requests served by the message box's loop do.
  std::function<void()> whileMessage;

  MString DialStringText() const override { return field; }
  void ShowDialString(const MString& text) override { field = text; }
  void ShowName(const MString& text) override { name = text; }
  bool RedialChecked() const override { return redial; }
  void SetRedialChecked(bool checked) override { redial = checked; }
  void SetDialButtonText(const MString& text) override {
    button = text;
    Shown();
  }
  void EnableDialButton(bool enabled) override { buttonEnabled = enabled; }
  void SetStatusText(const MString& text) override {
    status = text;
    Shown();
  }
  // The call timer panel's own arithmetic: a Resume without a Stop before it moves the start on
  // by the whole stop time (0), as the dialog's panel does.
  void ResetCallTimer() override {
    ++timerResets;
    timerStoppedAt = 0;
    timerStart = ReadTickCount();
  }
  void StopCallTimer() override {
    ++timerStops;
    timerStoppedAt = ReadTickCount();
  }
  void ResumeCallTimer() override {
    ++timerResumes;
    timerStart = timerStart + (ReadTickCount() - timerStoppedAt);
    timerStoppedAt = 0;
  }
  // The seconds the panel shows now.
  uint32_t CallTimerSeconds() const {
    return (timerStoppedAt ? timerStoppedAt - timerStart : TicksSince(timerStart)) * 10 / 182;
  }
  void BringToTop() override {}
  void ShowMessage(unsigned id, const std::string& detail) override {
    messages.push_back(id);
    details.push_back(detail);
    if (whileMessage) std::exchange(whileMessage, {})();
  }
  void EndDialog(int result) override {
    ended = true;
    endResult = result;
  }
  void Shown() { shown.push_back(std::string(status.View()) + " / " + std::string(button.View())); }
};

class DialSessionFixture : public ModemFixture {
 protected:
  DialSessionFixture() {
    RegisterModemStrings();
    RegisterDialDialogResources();
  }

  void Set(const char* key, const char* value) {
    WritePrivateProfileString("Modem Settings", key, value, ini_.GetText());
  }

  // Advances the virtual clock in steps of 100 ms until done() holds; false after limitMs.
  bool AdvanceUntil(const std::function<bool()>& done, int64_t limitMs) {
    for (int64_t waited = 0; waited <= limitMs; waited += 100) {
      if (done()) return true;
      clock_.Advance(100);
    }
    return done();
  }

  // A dial just asked for is placed: the modem has had its time to answer the carriage return.
  bool PlaceDial(const DialSession& session) {
    return DialPlaced(session, [this] { clock_.Advance(100); });
  }

  // The dial commands the modem took ("ATDT..." lines), in order.
  std::vector<std::string> DialCommands() const {
    std::vector<std::string> dials;
    for (const std::string& line : modem_->CommandLines())
      if (line.find("DT") != std::string::npos || line.find("DP") != std::string::npos)
        dials.push_back(line);
    return dials;
  }

  static std::string Text(const MString& text) { return std::string(text.View()); }
  static std::string Text(unsigned id) { return Text(MString(MStringId(id))); }

  MString ini_{"C:\\ZELPDIAL.INI"};
  RecordedView view_;
};

}  // namespace zelp
