// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ModalRun: counts the modal runs on the call stack, each a dialog's or a message box's own
// loop (an object of this class lives for the length of one run). A window that owns dialogs
// destroys or closes nothing while a run is active: the run and the code that waits for it
// would return into freed objects. It looks again once Active() is 0.
#pragma once

namespace zelp {

class ModalRun {
 public:
  ModalRun() { ++active_; }
  ~ModalRun() { --active_; }
  ModalRun(const ModalRun&) = delete;
  ModalRun& operator=(const ModalRun&) = delete;

  static int Active() { return active_; }

 private:
  static inline int active_ = 0;
};

}  // namespace zelp
