/*
 * Sends a number to the Dial dialog already being tracked, or opens a new one modally, with
 * dialog_ deciding which.
 */
#include "dialer/app/dialtext.h"

namespace zelp {

bool DialTextRule::DialText(const MString& text) {
  if (dialog_) {
    dialog_->HangUp(true);
    dialog_->SetName(MString());
    dialog_->Compose(text);
    if (!text.IsEmpty()) dialog_->StartDial();
    return true;
  }
  if (!host_.FocusWindowExists()) return true;
  // Remembers whether the frame was enabled, so one already disabled stays so afterwards.
  const bool disabled = host_.FrameEnabled();
  if (disabled) host_.EnableFrame(false);
  DialDialogEntryPoints* opened = nullptr;
  const bool ran = host_.RunDialDialog(text, [this, &opened](DialDialogEntryPoints* dialog) {
    opened = dialog;
    dialog_ = dialog;
  });
  // A [CLOSE may have stopped tracking it already, and a later dial may track another one.
  if (opened != nullptr && dialog_ == opened) dialog_ = nullptr;
  if (disabled) host_.EnableFrame(true);
  return ran;
}

void DialTextRule::HangUp() {
  if (dialog_) dialog_->HangUp(true);
}

void DialTextRule::Close() {
  if (!dialog_) return;
  DialDialogEntryPoints* dialog = dialog_;
  // Cleared before the calls below, so a DialText arriving during them does not reuse a closing
  // dialog.
  dialog_ = nullptr;
  dialog->HangUp(true);
  dialog->EndAsClose();
}

}  // namespace zelp
