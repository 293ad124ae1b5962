// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial key through the desktop portal's GlobalShortcuts interface, where the desktop offers
// it (on Wayland and on X11 desktops alike): a session with the portal, the shortcut "Dial the
// selection" bound with the Preferences key as the preferred trigger, and Activated heard as a
// press of the key. What the desktop answered is kept for Preferences to show: the key it bound,
// that it left the key to its own shortcut settings, or why there is no portal shortcut. A new
// key chosen later is asked for in a new session (the old one is closed), as a desktop may take
// a session's shortcuts only once.
#pragma once

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>

namespace zelp {

class PortalShortcut : public QObject {
  Q_OBJECT
 public:
  enum class State {
    kNotAsked,     // no desktop session named, or no portal on the bus
    kAsking,       // waiting for the portal's answers
    kBound,        // the desktop bound a key (Trigger() names it)
    kNoKey,        // the shortcut is the desktop's, but it bound no key yet
    kUnavailable,  // the portal refused or offers no global shortcuts (Problem() says why)
  };

  static constexpr const char* kShortcutId = "dial-selection";

  // pressed runs on every Activated of the shortcut.
  explicit PortalShortcut(std::function<void()> pressed, QObject* parent = nullptr);

  // Opens the session and binds the shortcut with hotKey (a "DialHotkey" value) as the preferred
  // trigger. Asks nothing when the session names no desktop or the bus has no portal to start.
  // Called again, it closes the session it had and binds anew; while the portal is still being
  // asked, that happens once its answers are in.
  void Bind(uint32_t hotKey);

  State GetState() const { return state_; }
  const QString& Trigger() const { return trigger_; }
  const QString& Problem() const { return problem_; }
  // The "DialHotkey" value last asked for.
  uint32_t HotKey() const { return hotKey_; }

  // The portal's name for a "DialHotkey" value ("CTRL+ALT+d"), "" for none.
  static QString TriggerText(uint32_t hotKey);

 signals:
  void Answered();

 private slots:
  void OnResponse(uint response, const QVariantMap& results);
  void OnActivated(const QDBusObjectPath& session, const QString& id, qulonglong timestamp,
                   const QVariantMap& options);

 private:
  // Calls method with the given arguments and a handle token; the answer comes as Response on
  // the request object the portal makes for it.
  bool Request(const QString& method, QList<QVariant> arguments, QVariantMap options);
  void Fail(const QString& problem);
  // The answers are in: told, or a bind asked for meanwhile goes now.
  void Settled();
  void CloseSession();

  std::function<void()> pressed_;
  State state_ = State::kNotAsked;
  QString trigger_;
  QString problem_;
  QString session_;
  QString pendingMethod_;
  QString requestPath_;
  uint32_t hotKey_ = 0;
  int tokens_ = 0;
  bool listening_ = false;  // to Activated
  bool bindAgain_ = false;  // Bind was called while the portal was being asked
};

}  // namespace zelp
