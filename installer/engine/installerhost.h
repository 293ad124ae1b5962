// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// What the install engine needs from the screen: message boxes with an owner, the status
// window's texts and progress, and the File Manager reload broadcast. The program's windows
// provide it; the engine itself never touches a window, so tests drive it with a host of their own.
#pragma once

#include <string>

namespace zelp::installer {

// A window of the installer's screen (background window, dialog), or nullptr for none.
using Owner = const void*;

// Ids of the status window's controls.
constexpr int kStatusPhase = 103;
constexpr int kStatusFile = 104;
constexpr int kStatusProgress = 100;

class InstallerHost {
 public:
  virtual ~InstallerHost() = default;
  virtual bool IsWindow(Owner owner) = 0;
  virtual std::string WindowTitle(Owner owner) = 0;
  // Runs a modal box (style MB_*); returns the button pressed (IDOK, IDCANCEL, ...).
  virtual int MessageBox(Owner owner, const std::string& text, const std::string& caption,
                         unsigned style) = 0;
  virtual void SetStatusText(int controlId, const std::string& text) = 0;
  virtual void SetProgressRange(int steps) = 0;
  virtual void SetProgressPosition(int steps) = 0;
  // FM_RELOAD_EXTENSIONS to every file manager, waiting messages dispatched after each send.
  virtual void SendFileManagerReload() = 0;

  // The "Progman" DDE conversation of the program group: start it (finding or starting Program
  // Manager; false when nobody answered), send one command (the reply is not relied on), end it
  // (Program Manager minimized again if it had to be shown, else the client gets the focus).
  virtual bool BeginProgramManager(Owner client) = 0;
  virtual void ExecuteProgramManager(const std::string& command) = 0;
  virtual void EndProgramManager(Owner client) = 0;
};

}  // namespace zelp::installer
