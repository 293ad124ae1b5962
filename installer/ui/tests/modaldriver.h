// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test helpers for the installer's windows: ModalDriver acts on each new modal dialog in turn,
// from inside its own modal loop, and fails the test for dialogs that never came and for a
// dialog after the last one it was given (it cancels that one, so the test ends instead of
// waiting on it); Click presses a dialog's button by control id.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>

#include <gtest/gtest.h>

#include "platform/desktop/controlclass.h"

namespace zelp::installer {

// Acts on each new modal dialog in turn, from inside its own modal loop.
class ModalDriver {
 public:
  using Action = std::function<void(QWidget* dialog)>;
  ModalDriver() {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }
  ~ModalDriver() { EXPECT_TRUE(actions_.empty()) << actions_.size() << " dialog(s) never came"; }
  void Then(Action action) { actions_.push_back(std::move(action)); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == last_.data() || !modal->isVisible()) return;
    last_ = modal;
    if (actions_.empty()) {
      ADD_FAILURE() << "a dialog the test did not expect: " << modal->metaObject()->className()
                    << " \"" << modal->windowTitle().toStdString() << "\"";
      modal->close();  // the close box: a template dialog ends with IDCANCEL
      return;
    }
    Action action = std::move(actions_.front());
    actions_.pop_front();
    action(modal);
  }
  QTimer timer_;
  std::deque<Action> actions_;
  QPointer<QWidget> last_;  // a dialog made later at the same address is a new one
};

inline void Click(QWidget* dialog, unsigned id) {
  auto* button = qobject_cast<QAbstractButton*>(ControlById(dialog, id));
  ASSERT_NE(button, nullptr) << id;
  button->click();
}

}  // namespace zelp::installer
