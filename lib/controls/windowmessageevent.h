// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A window message between the program's own windows, as a Qt event: what a toolbar posts to
// its owner (the "ZELPToolbar_Select" notification, WM_COMMAND) and sends to a button's target.
// A window that wants them handles WindowMessageEvent::Type() in its event(). WM_CHAR is sent
// as a key event instead, so an edit field types it at its caret.
#pragma once

#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "platform/messagenumbers.h"

namespace zelp {

class WindowMessageEvent : public QEvent {
 public:
  WindowMessageEvent(unsigned message, uint32_t wParam, int32_t lParam, QObject* source)
      : QEvent(Type()), message(message), wParam(wParam), lParam(lParam), source(source) {}
  static QEvent::Type Type();

  const unsigned message;
  const uint32_t wParam;
  const int32_t lParam;
  const QPointer<QObject> source;  // the window the message names in its lParam's low word
};

// PostMessage: queued; false when there is no window.
bool PostWindowMessage(QObject* window, unsigned message, uint32_t wParam, int32_t lParam,
                       QObject* source = nullptr);
// SendMessage: handled before it returns. WM_CHAR becomes a key press carrying the character
// with the repeat count of lParam's low word.
void SendWindowMessage(QObject* window, unsigned message, uint32_t wParam, int32_t lParam,
                       QObject* source = nullptr);

}  // namespace zelp
