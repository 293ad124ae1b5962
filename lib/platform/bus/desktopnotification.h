// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A notification of the desktop's notification service (org.freedesktop.Notifications on the
// session bus): shown with a summary, a body, an icon and actions, replaced in place when shown
// again, withdrawn by Close. Calls go out without waiting; a service that is missing or refuses
// is reported through Failed, so the caller can tell the user another way. An action the user
// picks arrives through ActionInvoked with its key.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace zelp {

class DesktopNotification final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kCallTimeoutMs = 3000;

  // appName as the service lists it; iconPath a PNG file (or an icon theme name).
  DesktopNotification(QString appName, QString iconPath, QObject* parent = nullptr);
  ~DesktopNotification() override;

  // actions: key, label, key, label ... The notification stays until closed (no time-out).
  void Show(const QString& summary, const QString& body, const QStringList& actions);
  void Close();
  bool Shown() const { return id_ != 0 || pending_; }

 signals:
  void ActionInvoked(const QString& key);
  void Failed(const QString& why);

 private slots:
  void OnActionInvoked(uint id, const QString& key);
  void OnClosed(uint id, uint reason);

 private:
  QString appName_;
  QString iconPath_;
  uint32_t id_ = 0;
  bool pending_ = false;
  bool closeWhenShown_ = false;
  // A Show while the service has not yet said which notification the last one made: sent once it
  // has, so that it replaces that one instead of making a second.
  struct Content {
    QString summary, body;
    QStringList actions;
  };
  std::optional<Content> next_;
  bool connected_ = false;
};

}  // namespace zelp
