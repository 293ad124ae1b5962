// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// DialText: how the main window hands a number to a Dial dialog, for DDE requests, message 5121,
// the hot key, links, and the dials asked for inside the program (the form, the call log, Call
// back). The program runs one Dial dialog at a time, as it has one modem: while one runs (modally,
// inside the run that opened it) new numbers, hang-ups and closes go to it instead of opening a
// second one that would find the port held; a number that cannot be dialled is only refused
// there, and the call under way goes on. A dialog that has ended has let its port go even while
// its run is still returning; a new dial then opens a dialog of its own. While a dialog tells the
// user its port cannot be had, a dial asked for meanwhile is answered by that message. Nothing here
// knows about windows: the frame is the host, the Dial dialog implements the entry points.
#pragma once

#include <functional>

#include "foundation/mstring.h"

namespace zelp {

enum class DialDialogState {
  kOpen,             // takes numbers
  kPortUnavailable,  // telling the user its port cannot be had; it ends without dialing
  kEnded,            // closed, its port let go; its run may still be returning
};

// The entry points of an open Dial dialog that other parts of the program call.
class DialDialogEntryPoints {
 public:
  virtual void HangUp(bool abort) = 0;
  virtual void SetName(const MString& name) = 0;
  virtual void Compose(const MString& number) = 0;
  // A number that cannot be dialled: says why, leaves the call and its number alone and returns
  // true. False for a number that can be dialled.
  virtual bool Refuse(const MString& number) = 0;
  virtual void StartDial() = 0;
  // Ends the dialog as its "Close" button does; its modal run returns afterwards.
  virtual void EndAsClose() = 0;
  virtual DialDialogState State() const = 0;

 protected:
  ~DialDialogEntryPoints() = default;
};

// How the run of a Dial dialog ended.
enum class DialRunEnd {
  kNotOpened,        // this program could not make a Dial dialog; nothing was shown
  kEnded,            // it ran and has ended
  kPortUnavailable,  // it could not have its port, said so and ended without dialing
};

// Opens a Dial dialog, calls opened with it before it runs, runs it modally and returns once it
// has ended and is released.
using DialDialogRun =
    std::function<DialRunEnd(const std::function<void(DialDialogEntryPoints*)>& opened)>;

class DialTextHost {
 public:
  // Some window of some program has the keyboard focus.
  virtual bool FocusWindowExists() = 0;
  virtual bool FrameEnabled() = 0;
  virtual void EnableFrame(bool enable) = 0;
  // A DialDialogRun for number with no name and help context 3000.
  virtual DialRunEnd RunDialDialog(const MString& number,
                                   const std::function<void(DialDialogEntryPoints*)>& opened) = 0;
  // A number from outside could not be dialled for want of the port: keep it where the user can
  // dial it again (the number field).
  virtual void KeepNumber(const MString& number) = 0;

 protected:
  ~DialTextHost() = default;
};

class DialTextRule {
 public:
  explicit DialTextRule(DialTextHost& host) : host_(host) {}

  // False only when a Dial dialog was needed and the program has none to offer; doing nothing
  // for want of a focus window counts as done.
  bool DialText(const MString& text);
  // A dial the user asked for inside the program, with the name to show: the running dialog
  // takes it, else run opens one, which is tracked while it runs. Needs no focus window.
  void DialNumber(const MString& number, const MString& name, const DialDialogRun& run);
  // Hang up with the abort flag, if a dialog is tracked.
  void HangUp();
  // Hang up, end the dialog as "Close" does and stop tracking it.
  void Close();

  DialDialogEntryPoints* Tracked() const { return dialog_; }

 private:
  // True when the tracked dialog took the number (or the message it shows answers it).
  bool Redirect(const MString& number, const MString& name);
  DialRunEnd Run(const DialDialogRun& run);

  DialTextHost& host_;
  DialDialogEntryPoints* dialog_ = nullptr;
  MString wanted_;  // the last number asked for of the dialog that DialText runs
};

}  // namespace zelp
