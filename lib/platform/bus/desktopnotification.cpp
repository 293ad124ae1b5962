// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/desktopnotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

#include "platform/bus/programbus.h"

namespace zelp {
namespace {

// Keeps one notification with the desktop's service through asynchronous calls. id_ is the number
// the service gave it, 0 for none; Show passes it along so that the old notification is replaced.
// While a Notify is unanswered (pending_), Show and Close only note the latest wish in next_ or
// closeWhenShown_, and the handler of the answer carries it out. Signals from the service count
// only when they carry id_, as others may concern other programs' notifications.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

}  // namespace

DesktopNotification::DesktopNotification(QString appName, QString iconPath, QObject* parent)
    : QObject(parent), appName_(std::move(appName)), iconPath_(std::move(iconPath)) {
  QDBusConnection bus = ProgramBus();
  connected_ = ProgramBusConnected();
  if (!connected_) return;
  bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
              SLOT(OnActionInvoked(uint, QString)));
  bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
              SLOT(OnClosed(uint, uint)));
}

DesktopNotification::~DesktopNotification() { Close(); }

void DesktopNotification::Show(const QString& summary, const QString& body,
                               const QStringList& actions) {
  if (!connected_) {
    emit Failed(QStringLiteral("no session bus"));
    return;
  }
  // The last call wins: a Show takes back a Close still waiting for the answer.
  closeWhenShown_ = false;
  if (pending_) {
    // Overwrites what was waiting: with A unanswered, showing B and then C sends only C.
    next_ = Content{summary, body, actions};
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  QVariantMap hints;
  // The notification service expects urgency as a byte; a plain int would go out as another D-Bus
  // type.
  hints.insert(QStringLiteral("urgency"), QVariant::fromValue<uint8_t>(2));  // a call does not wait
  hints.insert(QStringLiteral("category"), QStringLiteral("call.incoming"));
  hints.insert(QStringLiteral("resident"), true);  // an action does not end it: the ringing does
  // The integer types are part of the call's signature: id_ goes as 32 bits unsigned, the time-out
  // as 32 bits signed, where 0 means it never expires.
  call << appName_ << id_ << iconPath_ << summary << body << actions << hints << int32_t{0};
  pending_ = true;
  auto* watcher = new QDBusPendingCallWatcher(ProgramBus().asyncCall(call, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    // Cleared before Close or Show is called below, or they would only note their wish again.
    pending_ = false;
    QDBusPendingReply<uint32_t> reply = *w;
    std::optional<Content> next = std::move(next_);
    // Moving from an optional leaves it holding a value, so without the reset the next answer
    // would show an emptied notification.
    next_.reset();
    if (reply.isError()) {
      // Content that was waiting is dropped with the failure, and the next Show asks for a new
      // notification.
      id_ = 0;
      emit Failed(reply.error().message());
      return;
    }
    id_ = reply.value();
    if (closeWhenShown_) Close();
    else if (next) Show(next->summary, next->body, next->actions);
  });
}

void DesktopNotification::Close() {
  if (pending_) {
    closeWhenShown_ = true;  // the id is not known yet
    next_.reset();
    return;
  }
  if (id_ == 0 || !connected_) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("CloseNotification"));
  call << id_;
  ProgramBus().asyncCall(call, kCallTimeoutMs);
  // Forgotten without waiting for the reply: later signals for it are ignored, and the next Show
  // makes a new one.
  id_ = 0;
}

void DesktopNotification::OnActionInvoked(uint id, const QString& key) {
  if (id != 0 && id == id_) emit ActionInvoked(key);
}

void DesktopNotification::OnClosed(uint id, uint) {
  // Closed on the desktop's side, so there is nothing left to replace or withdraw.
  if (id != 0 && id == id_) id_ = 0;
}

}  // namespace zelp
