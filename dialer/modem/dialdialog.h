// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ADialDialog: the Dial dialog ("DIALOGDIAL"). It binds the controls to a DialSession and
// forwards to it the user's actions and the calls the rest of the program makes on an open Dial
// dialog (a number redirected to it, a hang-up); exec shows nothing and returns 0 when the port
// cannot be opened. Help and centring are the dialer dialogs' own; the opener sets help context
// 3000, and the dialog centres itself on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "dialer/modem/dialsession.h"
#include "dialer/ui/dialerdialog.h"
#include "dialer/ui/portinputwatch.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QLabel;

namespace zelp {

class PortHandover;

class MDilPanel;
class MDilTimer;

class ADialDialog : public ADialerDialog, private DialSessionView {
  Q_OBJECT
 public:
  // The dial string field's length: well past the longest dial string the port takes (256),
  // so that a longer one is refused whole rather than cut into another number.
  static constexpr int kDialStringLimit = kLongestShownDialString;

  // name may be null. Reads the Modem Settings of iniFile and composes the number's dial string
  // at once, a "+" number with the user's own country code (digits; "": every "+" number is one
  // of another country). attempts (null: nobody) is told how each dial ended; ports (null: no
  // watcher to tell) is claimed for the port while the dialog has it.
  ADialDialog(QWidget* parent, const MString& iniFile, const MString& number,
              const MString* name = nullptr, DialAttemptObserver* attempts = nullptr,
              PortHandover* ports = nullptr, std::string_view ownCountryCode = {},
              const LineMaker& makeLine = {});
  ~ADialDialog() override;

  // Dialog start, then the modal loop; dialing begins as soon as the dialog is up.
  int exec() override;
  void done(int result) override;

  // Entry points for the main window and the DDE service.
  void SetName(const MString& name) { session_.SetName(name); }
  void Compose(const MString& number) { session_.Compose(number); }
  bool Refuse(const MString& number) { return session_.Refuse(number); }
  void StartDial() { session_.StartDial(); }
  void HangUp(bool abort) { session_.HangUp(abort); }
  // What the "Close" button does: hang up and end with 0.
  void CloseDialog() { session_.CloseButton(); }

  DialSession& Session() { return session_; }
  // How a caller of the SIP line is named in the status line (the program's phone list); unset,
  // by the name the line gave.
  void SetCallerNames(std::function<std::string(const IncomingCall&)> names) {
    callerNames_ = std::move(names);
  }
  const MString& SettingsFile() const { return settingsFile_; }

 protected:
  void OnCommand(unsigned id) override;

 private:
  void PaintNow();
  MString settingsFile_;
  DialSession session_;
  QLabel* name_ = nullptr;
  QLineEdit* dialString_ = nullptr;
  QCheckBox* redial_ = nullptr;
  QPushButton* dialButton_ = nullptr;
  MDilPanel* status_ = nullptr;
  MDilTimer* callTimer_ = nullptr;
  bool started_ = false;

  void Bind();

  // DialSessionView
  MString DialStringText() const override;
  void ShowDialString(const MString& text) override;
  void ShowName(const MString& name) override;
  bool RedialChecked() const override;
  void SetRedialChecked(bool checked) override;
  void SetDialButtonText(const MString& text) override;
  void EnableDialButton(bool enabled) override;
  void SetStatusText(const MString& text) override;
  void ResetCallTimer() override;
  void StopCallTimer() override;
  void ResumeCallTimer() override;
  void BringToTop() override;
  void ShowMessage(unsigned stringId, const std::string& detail = {}) override;
  void EndDialog(int result) override { ADialerDialog::EndDialog(result); }
  bool WatchInput(int descriptor) override;
  std::string CallerName(const IncomingCall& call) const override {
    return callerNames_ ? callerNames_(call) : call.name;
  }
  std::function<std::string(const IncomingCall&)> callerNames_;

  // While an attempt runs on a port with a descriptor.
  PortInputWatch input_{this, [this] { session_.PollNow(); }};
};

// Opens the Dial dialog modally with help context 3000 and destroys it when it ends; returns its
// result.
int OpenDialDialog(QWidget* parent, const MString& iniFile, const MString& number,
                   const MString* name, DialAttemptObserver* attempts,
                   std::string_view ownCountryCode = {}, const LineMaker& makeLine = {});

}  // namespace zelp
