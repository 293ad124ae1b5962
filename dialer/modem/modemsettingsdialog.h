// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AModemSettingsDialog ("DIALOGMODEM"): shows and edits section "Modem Settings". OK refuses a
// dialing prefix or suffix that begins with "AT" and an init command the modem rejects, derives
// "PhoModemInit" on the chosen port and writes every setting in one write of the file (a failure
// is reported and keeps the dialog open); Cancel writes nothing. AutoConfig only changes the port
// and baud selections. OK and AutoConfig talk to the modem on the port's events (ModemProbe): the
// dialog paints and the program serves meanwhile, the status line says what is being asked, the
// other controls wait, and Cancel (or Escape) stops it; the close box, or an end from outside,
// stops it and closes the dialog.
#pragma once

#include <cstdint>
#include <vector>

#include "dialer/modem/modemline.h"
#include "dialer/modem/modemprobe.h"
#include "dialer/modem/modemsettings.h"
#include "dialer/ui/dialerdialog.h"
#include "dialer/ui/portinputwatch.h"

class QAbstractButton;
class QLineEdit;

namespace zelp {

class PortHandover;

class ComboBox;

class AModemSettingsDialog : public ADialerDialog,
                             private ModemProbeEvents,
                             private ModemLine::InputWatch {
  Q_OBJECT
 public:
  AModemSettingsDialog(QWidget* parent, const MString& file);
  ~AModemSettingsDialog() override;

  ComboBox* List(unsigned id) const;
  QLineEdit* Field(unsigned id) const;
  QAbstractButton* Box(unsigned id) const;

  // OK: the checks, the init test, PhoModemInit, the writes; the dialog ends only when all pass.
  // What needs the modem goes on after the call returns.
  void Accept();
  // Starts the search; its outcome comes once the modem has been asked.
  void AutoConfig();
  // OK or AutoConfig is talking to the modem.
  bool Busy() const { return probe_.Busy(); }
  QString StatusText() const;

  void done(int result) override;
  void reject() override;

 protected:
  void OnCommand(unsigned id) override;

 private:
  void ProbeStarted(const ProbeStep& step) override;
  void SettingsChecked(const SettingsCheckOutcome& outcome) override;
  void SearchDone(const AutoConfigResult& result) override;
  bool WatchInput(int descriptor) override;
  // The other controls wait while the modem is asked; Cancel and Help stay.
  void SetWorking(bool working);
  void ShowStatus(const QString& text);
  void Stop();

  void FillLists();
  void ShowSettings();
  bool RefuseAtPrefix(unsigned id, unsigned message);
  bool WriteSettings(int portIndex);
  void Refuse(unsigned focusId, unsigned message);

  MString file_;
  ModemSettings settings_;  // as read when the dialog opened
  ModemProbe probe_;
  std::vector<QWidget*> waiting_;  // the controls SetWorking disabled
  PortInputWatch input_;           // the probed port's, while an answer is awaited
};

// Opens the dialog modally over parent with help context 2020; returns how it ended. ports (null:
// no watcher to tell) is claimed for every port while the dialog runs.
int RunModemSettingsDialog(QWidget* parent, const MString& file, PortHandover* ports = nullptr);

}  // namespace zelp
