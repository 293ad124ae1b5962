/*
 * Answers the Help button with the request set for the dialog or an automatic one, and centres the
 * dialog on first show.
 */
#include "dialer/app/dialerdialog.h"

#include <QShowEvent>

#include "dialer/app/dialerapp.h"
#include "platform/desktop/windowstyles.h"

namespace zelp {

void ADialerDialog::SetHelp(uint32_t data, unsigned command) {
  helpData_ = data;
  helpCommand_ = command;
  // Zero keeps the last number: SetHelp(5, 1), then SetHelp(0, 0), asks for kAutomaticHelpBase +
  // 5.
  if (data != 0) helpNumber_ = data;
  if (QWidget* help = Control(ID_HELP)) help->setEnabled(data != 0 || command != 0);
}

HelpRequest ADialerDialog::HelpRequestNow() const {
  if (helpData_ != 0 || helpCommand_ != 0) return {helpData_, helpCommand_};
  unsigned number = helpNumber_ ? helpNumber_ : (Template() ? Template()->number : 0);
  return {kAutomaticHelpBase + number, HELP_CONTEXT};
}

void ADialerDialog::OnCommand(unsigned id) {
  if (id != ID_HELP) {
    TemplateDialog::OnCommand(id);
    return;
  }
  // Emitted before the request is read, so a directly connected slot can still change it through
  // SetHelp.
  emit Command(id);
  HelpRequest request = HelpRequestNow();
  if (ADialerApp* app = TheDialerApp()) app->ShowHelp(request.data, request.command);
}

void ADialerDialog::showEvent(QShowEvent* event) {
  TemplateDialog::showEvent(event);
  // A dialog hidden and shown again stays where the user moved it.
  if (centred_) return;
  centred_ = true;
  if (QWidget* parent = parentWidget()) {
    // A child's rect is local, so its centre needs mapping to the screen.
    QPoint centre = parent->isWindow() ? parent->frameGeometry().center()
                                       : parent->mapToGlobal(parent->rect().center());
    QRect mine = frameGeometry();
    mine.moveCenter(centre);
    move(mine.topLeft());
  }
}

}  // namespace zelp
