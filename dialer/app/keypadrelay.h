// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// KeypadRelay: where the main window's keypad sends its keys. During a call on a line that takes
// keypad tones (the SIP line) each key goes to the call as a tone; otherwise it types into the
// number field at its caret, as a modem dialer's keypad always has. A hidden child of the form,
// so a key never takes the keyboard focus from the field.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace zelp {

class KeypadRelay final : public QWidget {
  Q_OBJECT
 public:
  // True when the digit went to a call going on as a keypad tone.
  using ToneSink = std::function<bool(char digit)>;

  KeypadRelay(QWidget* form, QWidget* numberField);
  void SetToneSink(ToneSink tones) { tones_ = std::move(tones); }

 protected:
  bool event(QEvent* event) override;

 private:
  QPointer<QWidget> numberField_;
  ToneSink tones_;
};

}  // namespace zelp
