// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// APreferencesDialog (resource 301): the dial hot key's modifiers and key. It opens with the
// stored "DialHotkey"; OK refuses a key that would be taken from the user's typing (no Ctrl or
// Alt), then saves the new value, removes the old key and registers the new one for the main
// window (as command 118); a failed save is reported and changes nothing. Cancel changes nothing.
// Where this desktop cannot grab a system-wide key (Wayland without X11) the dialog says so rather
// than pretend.
#pragma once

#include <cstdint>
#include <string>

#include "dialer/ui/dialerdialog.h"
#include "foundation/inirecords.h"
#include "foundation/mstring.h"

class QCheckBox;
class QLabel;

namespace zelp {

class ComboBox;
class CoreWindow;
class PortalShortcut;

class APreferencesDialog : public ADialerDialog {
  Q_OBJECT
 public:
  // settingsFile must outlive the dialog; hotKeyWindow gets the key (the main window).
  // portal: what the desktop's portal answered for the dial shortcut, if it was asked.
  APreferencesDialog(QWidget* parent, const MString& settingsFile, CoreWindow* hotKeyWindow,
                     const PortalShortcut* portal = nullptr);

  // The value OK saved; the stored value until then.
  uint32_t Value() const { return value_; }
  // True when the note about a desktop without system-wide keys shows.
  bool ShowsNoHotKeyNote() const;

 protected:
  void OnCommand(unsigned id) override;

 private:
  void ShowValue(uint32_t value);
  uint32_t ChosenValue() const;
  // OK's work: false when the key is refused or could not be saved (the user has been told).
  bool Save();
  void ShowNoHotKeyNote();

  MIniLong hotkey_;
  CoreWindow* window_;
  const PortalShortcut* portal_;
  uint32_t value_ = 0;
  QCheckBox* ctrl_ = nullptr;
  QCheckBox* shift_ = nullptr;
  QCheckBox* alt_ = nullptr;
  ComboBox* key_ = nullptr;
  QLabel* note_ = nullptr;
};

// Text of the note on how the dial key works on this desktop ("" where the key grab is all): the
// key the desktop's portal bound, or how to bind the dial command where no program takes keys.
std::string NoHotKeyNoteText(const PortalShortcut* portal = nullptr);

}  // namespace zelp
