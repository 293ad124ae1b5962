// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/focusedselectionread.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

namespace zelp {

FocusedSelectionRead::FocusedSelectionRead(QWidget* window, QClipboard::Mode mode,
                                           std::function<void(const QString&)> read)
    : QObject(window), window_(window), mode_(mode), read_(std::move(read)) {
  giveUp_.setSingleShot(true);
  giveUp_.setInterval(kFocusWaitMs);
  connect(&giveUp_, &QTimer::timeout, this, [this] {
    qWarning("ZELP Dialer: the Dial dialog did not get the focus, so it cannot read the "
             "selection; nothing is dialled.");
    deleteLater();
  });
  if (window->isActiveWindow()) {
    // Still from the event loop: the caller finishes opening the window first.
    QTimer::singleShot(0, this, &FocusedSelectionRead::ReadNow);
    return;
  }
  window->installEventFilter(this);
  giveUp_.start();
}

bool FocusedSelectionRead::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::WindowActivate) {
    window_->removeEventFilter(this);
    giveUp_.stop();
    // The offer came with the focus; it is taken in once this event has been handled.
    QTimer::singleShot(0, this, &FocusedSelectionRead::ReadNow);
  }
  return false;
}

void FocusedSelectionRead::ReadNow() {
  auto read = std::move(read_);
  read_ = nullptr;
  deleteLater();
  if (read && window_) read(QGuiApplication::clipboard()->text(mode_));
}

}  // namespace zelp
