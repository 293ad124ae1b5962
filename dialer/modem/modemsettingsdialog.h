// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// AModemSettingsDialog ("DIALOGMODEM"): shows and edits section "Modem Settings". OK refuses a
// dialing prefix or suffix that begins with "AT" and an init command the modem rejects, derives
// "PhoModemInit" on the chosen port and writes every setting in one write of the file (a failure
// is reported and keeps the dialog open); Cancel writes nothing. AutoConfig
// only changes the port and baud selections. OK and AutoConfig block while they talk to the modem.
#pragma once

#include <cstdint>

#include "dialer/ui/dialerdialog.h"
#include "dialer/modem/modemsettings.h"

class QAbstractButton;
class QLineEdit;

namespace zelp {

class PortHandover;

class ComboBox;

class AModemSettingsDialog : public ADialerDialog {
  Q_OBJECT
 public:
  AModemSettingsDialog(QWidget* parent, const MString& file);

  ComboBox* List(unsigned id) const;
  QLineEdit* Field(unsigned id) const;
  QAbstractButton* Box(unsigned id) const;

  // OK: the checks, the init test, PhoModemInit, the writes; the dialog ends only when all pass.
  void Accept();
  void AutoConfig();

 protected:
  void OnCommand(unsigned id) override;

 private:
  void FillLists();
  void ShowSettings();
  bool RefuseAtPrefix(unsigned id, unsigned message);
  bool WriteSettings(int portIndex);
  void Refuse(unsigned focusId, unsigned message);

  MString file_;
  ModemSettings settings_;  // as read when the dialog opened
};

// Opens the dialog modally over parent with help context 2020; returns how it ended. ports (null:
// no watcher to tell) is claimed for every port while the dialog runs.
int RunModemSettingsDialog(QWidget* parent, const MString& file, PortHandover* ports = nullptr);

}  // namespace zelp
