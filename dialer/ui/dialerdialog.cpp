// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/ui/dialerdialog.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

#include "dialer/ui/dialerhelp.h"
#include "platform/desktop/windowstyles.h"

namespace zelp {

// Answers the Help button and places the dialog the first time it shows. HelpRequestNow returns
// what SetHelp stored while either value is non-zero; otherwise it builds an automatic context
// from the last non-zero data, or from the template's number if there was none.
void ADialerDialog::SetHelp(uint32_t data, unsigned command) {
  helpData_ = data;
  helpCommand_ = command;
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
  // The signal goes out before the request is read, so a directly connected slot can still change
  // it through SetHelp.
  emit Command(id);
  HelpRequest request = HelpRequestNow();
  ShowDialerHelp(request.data, request.command);
}

void ADialerDialog::showEvent(QShowEvent* event) {
  TemplateDialog::showEvent(event);
  if (centred_) return;
  // Set once and never cleared, so a dialog hidden and shown again is not centred anew.
  centred_ = true;
  if (placement_ == Placement::OnScreen) {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
    return;
  }
  if (QWidget* parent = parentWidget()) {
    QPoint centre = parent->isWindow() ? parent->frameGeometry().center()
                                       : parent->mapToGlobal(parent->rect().center());
    QRect mine = frameGeometry();
    mine.moveCenter(centre);
    // Kept on the screen, as a dialog over a window in a corner must still be seen whole.
    if (QScreen* screen = parent->screen()) {
      QRect area = screen->availableGeometry();
      // QRect::right() is left + width - 1, hence the + 1. On an area from 0 to 1919, a 400 wide
      // dialog at 1700 moves to 1520. The outer max wins when the dialog is wider than the area,
      // which keeps its left edge in view.
      mine.moveLeft(std::max(area.left(), std::min(mine.left(), area.right() + 1 - mine.width())));
      mine.moveTop(std::max(area.top(), std::min(mine.top(), area.bottom() + 1 - mine.height())));
    }
    move(mine.topLeft());
  }
}

}  // namespace zelp
