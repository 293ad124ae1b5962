// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/ui/portinputwatch.h"

#include <QPointer>
#include <QSocketNotifier>

#include <utility>

namespace zelp {

// Keeps at most one read notifier and calls ready_ when its descriptor has input. ready_ may
// itself call Watch and so replace or end the notifier that is running.
PortInputWatch::PortInputWatch(QObject* owner, std::function<void()> ready)
    : owner_(owner), ready_(std::move(ready)) {}

bool PortInputWatch::Watch(int descriptor) {
  if (notifier_ && notifier_->socket() == descriptor) return true;
  if (notifier_) {
    // Deletion waits for the event loop, so the notifier is silenced now.
    notifier_->setEnabled(false);
    notifier_->deleteLater();
    notifier_ = nullptr;
  }
  if (descriptor < 0) return false;
  notifier_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, owner_);
  QObject::connect(notifier_, &QSocketNotifier::activated, owner_, [this] {
    QPointer<QSocketNotifier> watching = notifier_;
    watching->setEnabled(false);
    ready_();
    // Only a notifier that is still the current one is switched on again.
    if (watching && watching == notifier_) watching->setEnabled(true);
  });
  return true;
}

}  // namespace zelp
