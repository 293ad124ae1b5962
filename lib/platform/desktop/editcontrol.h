// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// "EDIT" controls: a QLineEdit for a single line, MultiLineEdit for ES_MULTILINE. The text limit
// (EM_LIMITTEXT) holds for typing, pasting and programmatic text alike; what does not fit is
// cut, never stored past the limit.
#pragma once

#include <QPlainTextEdit>

namespace zelp {

class MultiLineEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  MultiLineEdit(bool wantReturn, QWidget* parent);
  void SetLimit(int limit);
  int Limit() const { return limit_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool wantReturn_;
  int limit_ = 32767;
  bool cutting_ = false;
  void EnforceLimit(int position, int charsAdded);
};

// Works on a single- or multi-line edit and on the edit field of a combo box; false otherwise.
bool LimitEditText(QWidget* edit, int limit);

}  // namespace zelp
