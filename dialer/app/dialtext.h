// DialText: how the main window hands a number to a Dial dialog, for DDE requests, message 5121
// and the hot key. It tracks only the dialog it opened itself; while that dialog runs (modally,
// inside RunDialDialog) new numbers, hang-ups and closes are redirected to it instead of opening
// a second one. Nothing here knows about windows: the frame is the host, the Dial dialog
// implements the entry points.
#pragma once

#include <functional>

#include "foundation/mstring.h"

namespace zelp {

// The entry points of an open Dial dialog that other parts of the program call.
class DialDialogEntryPoints {
 public:
  virtual void HangUp(bool abort) = 0;
  virtual void SetName(const MString& name) = 0;
  virtual void Compose(const MString& number) = 0;
  virtual void StartDial() = 0;
  // Ends the dialog as its "Close" button does; its modal run returns afterwards.
  virtual void EndAsClose() = 0;

 protected:
  ~DialDialogEntryPoints() = default;
};

class DialTextHost {
 public:
  // Some window of some program has the keyboard focus.
  virtual bool FocusWindowExists() = 0;
  virtual bool FrameEnabled() = 0;
  virtual void EnableFrame(bool enable) = 0;
  // Creates the Dial dialog for number with no name and help context 3000, calls opened with it
  // before it runs, runs it modally and returns once it has ended and is released. False, having
  // shown nothing, when this program cannot make a Dial dialog.
  virtual bool RunDialDialog(const MString& number,
                             const std::function<void(DialDialogEntryPoints*)>& opened) = 0;

 protected:
  ~DialTextHost() = default;
};

class DialTextRule {
 public:
  explicit DialTextRule(DialTextHost& host) : host_(host) {}

  // False only when a Dial dialog was needed and the program has none to offer; doing nothing
  // for want of a focus window counts as done.
  bool DialText(const MString& text);
  // Hang up with the abort flag, if a dialog is tracked.
  void HangUp();
  // Hang up, end the dialog as "Close" does and stop tracking it.
  void Close();

  DialDialogEntryPoints* Tracked() const { return dialog_; }

 private:
  DialTextHost& host_;
  DialDialogEntryPoints* dialog_ = nullptr;
};

}  // namespace zelp
