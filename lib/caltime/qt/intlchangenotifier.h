// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop side of the calendar time library's settings watch. It holds the program's
// reference to the library, polls the library's WIN.INI watch from the Qt event loop and listens
// to the session bus for the settings-change broadcast (WM_WININICHANGE); whenever the [intl]
// settings were read again it emits intlChanged(), so date and time panels repaint at once.
// Create one, after the QApplication, on the GUI thread; it lives as long as the program, and
// Current() finds it for the panels created after it.
#pragma once

#include <QObject>
#include <QSocketNotifier>

#include <memory>

#include "caltime/timestrings.h"
#include "platform/messagenumbers.h"

namespace zelp {

class IntlChangeNotifier : public QObject {
  Q_OBJECT

 public:
  explicit IntlChangeNotifier(QObject* parent = nullptr);
  ~IntlChangeNotifier() override;

  // The notifier created last that still lives, or null.
  static IntlChangeNotifier* Current();

  // False when the session bus could not be reached: only WIN.INI changes on disk are heard.
  bool ListeningToBus() const { return listenerId_ != 0; }

 signals:
  void intlChanged();

 private:
  void WatchDescriptor();
  void OnWinIniEvent();
  void OnWindowMessage(unsigned message);

  TimeStringsReference reference_;
  std::unique_ptr<QSocketNotifier> notifier_;
  int listenerId_ = 0;
};

}  // namespace zelp
