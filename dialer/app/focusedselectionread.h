// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Reading another program's selection where only the focused window may (Wayland): the window
// that will use the text (the Dial dialog) reads it once the compositor has given it the focus,
// for the compositor offers the selection to that window alone, at the moment it gets the focus.
// The read happens once; a window that never gets the focus within the wait reads nothing.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QWidget;

namespace zelp {

class FocusedSelectionRead : public QObject {
  Q_OBJECT
 public:
  // How long the window may wait for the focus before the read is given up.
  static constexpr int kFocusWaitMs = 5000;

  // Owned by window; read gets the text of mode (empty when there is none) once window is
  // active, at once if it is already.
  FocusedSelectionRead(QWidget* window, QClipboard::Mode mode,
                       std::function<void(const QString&)> read);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ReadNow();

  QPointer<QWidget> window_;
  QClipboard::Mode mode_;
  std::function<void(const QString&)> read_;
  QTimer giveUp_;
};

}  // namespace zelp
