// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/dialtext.h"

namespace zelp {

bool DialTextRule::Redirect(const MString& number, const MString& name) {
  if (!dialog_) return false;
  switch (dialog_->State()) {
    case DialDialogState::kEnded: return false;
    case DialDialogState::kPortUnavailable:
      wanted_ = number;  // the message that is up answers this dial too
      return true;
    case DialDialogState::kOpen: break;
  }
  if (dialog_->Refuse(number)) return true;  // the call under way is no business of a bad number
  dialog_->HangUp(true);
  dialog_->SetName(name);
  dialog_->Compose(number);
  if (!number.IsEmpty()) dialog_->StartDial();
  return true;
}

DialRunEnd DialTextRule::Run(const DialDialogRun& run) {
  DialDialogEntryPoints* opened = nullptr;
  const DialRunEnd end = run([this, &opened](DialDialogEntryPoints* dialog) {
    opened = dialog;
    dialog_ = dialog;
  });
  // A [CLOSE may have stopped tracking it already, and a later dial may track another one.
  if (opened != nullptr && dialog_ == opened) dialog_ = nullptr;
  return end;
}

bool DialTextRule::DialText(const MString& text) {
  if (Redirect(text, MString())) return true;
  if (!host_.FocusWindowExists()) return true;
  const bool disabled = host_.FrameEnabled();
  if (disabled) host_.EnableFrame(false);
  wanted_ = text;
  const DialRunEnd end =
      Run([this, &text](const std::function<void(DialDialogEntryPoints*)>& opened) {
        return host_.RunDialDialog(text, opened);
      });
  if (disabled) host_.EnableFrame(true);
  if (end == DialRunEnd::kPortUnavailable) host_.KeepNumber(wanted_);
  return end != DialRunEnd::kNotOpened;
}

void DialTextRule::DialNumber(const MString& number, const MString& name,
                              const DialDialogRun& run) {
  if (!Redirect(number, name)) Run(run);
}

void DialTextRule::HangUp() {
  if (dialog_) dialog_->HangUp(true);
}

void DialTextRule::Close() {
  if (!dialog_) return;
  DialDialogEntryPoints* dialog = dialog_;
  dialog_ = nullptr;
  if (dialog->State() == DialDialogState::kEnded) return;
  dialog->HangUp(true);
  dialog->EndAsClose();
}

}  // namespace zelp
