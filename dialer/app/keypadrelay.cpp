// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/keypadrelay.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zelp {

// Offers each key press to the tone sink first and types it into the number field only when the
// sink is unset or declines, so one press never does both. The sink sees single ASCII characters
// only.
KeypadRelay::KeypadRelay(QWidget* form, QWidget* numberField)
    : QWidget(form), numberField_(numberField) {
  hide();
  setFocusPolicy(Qt::NoFocus);
}

bool KeypadRelay::event(QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::event(event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString text = key->text();
  if (tones_ && text.size() == 1 && text[0].unicode() < 0x80 &&
      tones_(static_cast<char>(text[0].unicode()))) {
    return true;
  }
  if (numberField_) {
    QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), text, key->isAutoRepeat(),
                    key->count());
    QCoreApplication::sendEvent(numberField_, &typed);
  }
  // Consumed even when the field is gone, so the press does not climb to the form.
  return true;
}

}  // namespace zelp
