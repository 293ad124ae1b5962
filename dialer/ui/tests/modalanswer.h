// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Test helper for code that runs a modal dialog: AnswerNextModal schedules a step that runs
// inside the dialog's own loop once it shows (it looks again every few milliseconds, for at
// most two seconds). A dialog of another kind, or none at all, fails the test and is closed, so
// that no test ever waits for a user.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace zelp {

template <class Dialog>
void AnswerNextModal(std::function<void(Dialog&)> answer, int triesLeft = 200) {
  QTimer::singleShot(triesLeft == 200 ? 0 : 10, [answer, triesLeft] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal && triesLeft > 0) {
      AnswerNextModal<Dialog>(answer, triesLeft - 1);
      return;
    }
    auto* dialog = qobject_cast<Dialog*>(modal);
    if (!dialog) {
      ADD_FAILURE() << "expected a modal " << Dialog::staticMetaObject.className();
      if (auto* other = qobject_cast<QDialog*>(modal)) other->reject();
      return;
    }
    answer(*dialog);
    if (dialog->isVisible()) {
      ADD_FAILURE() << "the answer left the dialog open";
      static_cast<QDialog*>(dialog)->reject();
    }
  });
}

}  // namespace zelp
