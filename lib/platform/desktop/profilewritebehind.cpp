// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/profilewritebehind.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "platform/profile.h"

namespace zelp {
namespace {

std::function<void()>& FailureReport() {
  static std::function<void()> report;
  return report;
}

}  // namespace

void SetProfileWriteBehindFailureReport(std::function<void()> report) {
  FailureReport() = std::move(report);
}

void InstallProfileWriteBehind() {
  static QPointer<QTimer> timer;
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || timer) return;
  timer = new QTimer(app);
  timer->setSingleShot(true);
  timer->setInterval(kProfileWriteBehindIdleMs);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (!FlushProfileWrites() && FailureReport()) FailureReport()();
  });
  QObject::connect(app, &QCoreApplication::aboutToQuit, [] { FlushProfileWrites(); });
  // The timer goes with the application object: from then on values are written at once.
  QObject::connect(timer, &QObject::destroyed, [] { SetProfileWriteBehindScheduler(nullptr); });
  SetProfileWriteBehindScheduler([] {
    if (timer) QMetaObject::invokeMethod(timer, qOverload<>(&QTimer::start), Qt::AutoConnection);
  });
}

}  // namespace zelp
