// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "caltime/qt/intlchangenotifier.h"

#include <QMetaObject>
#include <QPointer>

#include "platform/bus/windowmessages.h"

namespace zelp {
namespace {

QPointer<IntlChangeNotifier>& LatestNotifier() {
  static QPointer<IntlChangeNotifier> latest;
  return latest;
}

}  // namespace

IntlChangeNotifier* IntlChangeNotifier::Current() { return LatestNotifier().data(); }

IntlChangeNotifier::IntlChangeNotifier(QObject* parent) : QObject(parent) {
  LatestNotifier() = this;
  WatchDescriptor();
  // The broadcast carries no section name across the bus: it counts as a change of all of them.
  QPointer<IntlChangeNotifier> self(this);
  listenerId_ = WindowMessageService::Listen([self](unsigned message, uint32_t, int32_t) {
    if (self) self->OnWindowMessage(message);
  });
}

IntlChangeNotifier::~IntlChangeNotifier() {
  if (listenerId_ != 0) WindowMessageService::Unlisten(listenerId_);
}

// (Re)arms the notifier for the library's current descriptor; the watch may have given it up.
void IntlChangeNotifier::WatchDescriptor() {
  int fd = IntlChangeFd();
  if (notifier_ && notifier_->socket() == fd) {
    notifier_->setEnabled(true);
    return;
  }
  notifier_.reset();
  if (fd < 0) return;
  notifier_ = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &IntlChangeNotifier::OnWinIniEvent);
}

void IntlChangeNotifier::OnWinIniEvent() {
  // Off while the library reads: it closes the descriptor when the watched directory goes away.
  notifier_->setEnabled(false);
  bool changed = CheckIntlChanged();
  WatchDescriptor();
  if (changed) emit intlChanged();
}

void IntlChangeNotifier::OnWindowMessage(unsigned message) {
  if (message != WM_WININICHANGE) return;
  OnIntlSettingsChange(nullptr);
  emit intlChanged();
}

}  // namespace zelp
