// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/windowmessageevent.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace zelp {

// Carries window messages to Qt objects, either queued or handled before the call returns. Posting
// wraps any message in a WindowMessageEvent, while sending turns WM_CHAR into a key press. The
// event type is registered once, on first use, so senders and receivers compare the same number.
QEvent::Type WindowMessageEvent::Type() {
  static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

bool PostWindowMessage(QObject* window, unsigned message, uint32_t wParam, int32_t lParam,
                       QObject* source) {
  if (!window) return false;
  // Allocated with new because the event queue takes ownership and deletes it after delivery.
  QCoreApplication::postEvent(window, new WindowMessageEvent(message, wParam, lParam, source));
  return true;
}

namespace {

// The key a character stands for: printable ASCII keys have their upper-case code.
int KeyForCharacter(uint32_t ch) {
  if (ch >= 'a' && ch <= 'z') return int(ch - 'a' + 'A');
  if (ch >= 0x20 && ch < 0x7F) return int(ch);
  return Qt::Key_unknown;
}

}  // namespace

void SendWindowMessage(QObject* window, unsigned message, uint32_t wParam, int32_t lParam,
                       QObject* source) {
  if (!window) return;
  if (message == WM_CHAR) {
    ushort repeat = static_cast<ushort>(lParam & 0xFFFF);
    // Just the low byte counts: 0xE9 gives the text "é", though its key is Key_unknown.
    QString text(QChar(static_cast<char16_t>(wParam & 0xFF)));
    // A repeat count of 0 is sent as 1.
    QKeyEvent key(QEvent::KeyPress, KeyForCharacter(wParam & 0xFF), Qt::NoModifier, text, false,
                  repeat ? repeat : 1);
    QCoreApplication::sendEvent(window, &key);
    return;
  }
  WindowMessageEvent event(message, wParam, lParam, source);
  QCoreApplication::sendEvent(window, &event);
}

}  // namespace zelp
