// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ACallLogDialog ("DIALOGCALLLOG"): the call log, newest call first, with date and time,
// direction, name or number, duration and outcome. Call Back opens the Dial dialog on the chosen
// call's number (through the opener's dial routine) and shows the log again afterwards; Add to
// List opens the names editor's entry dialog filled with the call and adds the entry to the phone
// list; Clear Log asks first; the check box switches "WatchCalls" (section "ZELP Dialer") and tells
// the opener. A write that fails says so and changes nothing shown. While open, the list follows
// the log: a call written meanwhile (an incoming one, a call back) shows at once, the selected
// call stays selected. Each part of a line keeps its column, however long the name.
#pragma once

#include <functional>
#include <vector>

#include "dialer/app/calllog.h"
#include "dialer/ui/dialerdialog.h"
#include "foundation/mstring.h"

class QCheckBox;
class QFileSystemWatcher;

namespace zelp {

class ListBox;

class ACallLogDialog : public ADialerDialog {
  Q_OBJECT
 public:
  static constexpr uint32_t kHelpContext = 3040;

  struct Hooks {
    std::function<void(const MString& number, const MString& name)> dial;
    std::function<void()> phoneListChanged;
    std::function<void(bool)> watchChanged;
  };

  ACallLogDialog(QWidget* parent, const MString& iniFile, Hooks hooks);

  void Reload();
  void CallBack();
  void AddToList();
  void ClearLog();

  ListBox* Calls() const { return calls_; }
  QCheckBox* WatchBox() const { return watch_; }
  // The calls as listed, newest first.
  const std::vector<CallRecord>& Records() const { return records_; }

 protected:
  void OnCommand(unsigned id) override;

 private:
  const CallRecord* Selected() const;
  void UpdateButtons();
  void WatchToggled(bool on);
  // The log changed on disk: list it again if its calls did.
  void Follow();

  MString iniFile_;
  Hooks hooks_;
  ListBox* calls_ = nullptr;
  QCheckBox* watch_ = nullptr;
  QFileSystemWatcher* logWatch_ = nullptr;
  std::vector<CallRecord> records_;
};

// One line of the list: "2026-12-21 14:39<tab>in<tab>Alice<tab>1:05<tab>rang".
MString CallLogLine(const CallRecord& record);

}  // namespace zelp
