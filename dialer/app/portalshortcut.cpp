// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/portalshortcut.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QList>

#include <cstdlib>
#include <utility>

#include "dialer/app/hotkeyvalue.h"
#include "dialer/core/hotkeyregistry.h"
#include "platform/bus/programbus.h"

namespace zelp {
namespace {

// Asks the desktop portal over D-Bus for one global shortcut and runs a callback when it is
// pressed. Bind closes the earlier session and sends CreateSession; OnResponse takes the session
// handle from that answer and sends BindShortcuts, and the second answer sets the state and
// trigger. A refusal or a failed call goes through Fail, and both ends meet in Settled, which
// emits Answered or starts the bind put off meanwhile. pendingMethod_ and requestPath_ hold one
// request at a time, so Bind must not start another while the state is kAsking.
constexpr char kPortal[] = "org.freedesktop.portal.Desktop";
constexpr char kPortalPath[] = "/org/freedesktop/portal/desktop";
constexpr char kShortcuts[] = "org.freedesktop.portal.GlobalShortcuts";
constexpr char kRequest[] = "org.freedesktop.portal.Request";
constexpr char kSession[] = "org.freedesktop.portal.Session";
constexpr char kDescription[] = "Dial the selection";

// One entry of BindShortcuts' list: a(sa{sv}).
struct ShortcutEntry {
  QString id;
  QVariantMap properties;
};

// The order of the writes is the wire format: the string, then the map, inside one structure gives
// (sa{sv}).
QDBusArgument& operator<<(QDBusArgument& out, const ShortcutEntry& entry) {
  out.beginStructure();
  out << entry.id << entry.properties;
  out.endStructure();
  return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, ShortcutEntry& entry) {
  in.beginStructure();
  in >> entry.id >> entry.properties;
  in.endStructure();
  return in;
}

}  // namespace
}  // namespace zelp

Q_DECLARE_METATYPE(zelp::ShortcutEntry)

namespace zelp {

PortalShortcut::PortalShortcut(std::function<void()> pressed, QObject* parent)
    : QObject(parent), pressed_(std::move(pressed)) {
  // Qt can marshal the list inside a QVariant only once both the entry and its list are
  // registered.
  qDBusRegisterMetaType<ShortcutEntry>();
  qDBusRegisterMetaType<QList<ShortcutEntry>>();
}

QString PortalShortcut::TriggerText(uint32_t hotKey) {
  const uint32_t key = hotKey & kHotKeyCodeMask;
  if (key == 0) return {};
  QString text;
  if (hotKey & kHotKeyCtrl) text += "CTRL+";
  if (hotKey & kHotKeyShift) text += "SHIFT+";
  if (hotKey & kHotKeyAlt) text += "ALT+";
  // Codes 112 to 135 are F1 to F24: 115 gives F4.
  if (key >= 112 && key <= 135) return text + "F" + QString::number(key - 111);
  static const struct {
    uint32_t code;
    const char* name;
  } kNamed[] = {{8, "BackSpace"}, {9, "Tab"},     {13, "Return"},   {20, "Caps_Lock"},
                {32, "space"},    {33, "Prior"},  {34, "Next"},     {35, "End"},
                {36, "Home"},     {37, "Left"},   {38, "Up"},       {39, "Right"},
                {40, "Down"},     {45, "Insert"}, {144, "Num_Lock"}};
  for (const auto& named : kNamed)
    if (named.code == key) return text + named.name;
  // A code not handled above is taken as a character and put in lower case, so 75 becomes "k".
  return text + QChar(key).toLower();
}

void PortalShortcut::Bind(uint32_t hotKey) {
  // Stored before the state is looked at, so that a bind put off uses the last key asked for.
  hotKey_ = hotKey;
  if (state_ == State::kAsking) {
    bindAgain_ = true;
    return;
  }
  CloseSession();
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  if (desktop == nullptr || *desktop == '\0' || !ProgramBusConnected()) return;
  QDBusConnectionInterface* bus = ProgramBus().interface();
  const QDBusReply<QStringList> activatable = bus->activatableServiceNames();
  // A portal that is not running yet still counts if the bus can start it.
  if (!bus->isServiceRegistered(kPortal).value() &&
      !(activatable.isValid() && activatable.value().contains(kPortal)))
    return;
  if (!std::exchange(listening_, true))
    ProgramBus().connect(kPortal, kPortalPath, kShortcuts, "Activated", this,
                         SLOT(OnActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
  state_ = State::kAsking;
  QVariantMap options;
  options["session_handle_token"] = QStringLiteral("zelpdial%1").arg(++tokens_);
  Request("CreateSession", {}, options);
}

bool PortalShortcut::Request(const QString& method, QList<QVariant> arguments,
                             QVariantMap options) {
  // The request object is named after this connection and the token; listening before the call
  // means no answer can come before the listener.
  const QString token = QStringLiteral("zelpdial%1").arg(++tokens_);
  // A bus name such as ":1.42" becomes "1_42", the form the portal uses in the request's path.
  QString sender = ProgramBus().baseService().mid(1);
  sender.replace('.', '_');
  requestPath_ = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
  ProgramBus().connect(kPortal, requestPath_, kRequest, "Response", this,
                       SLOT(OnResponse(uint, QVariantMap)));
  options["handle_token"] = token;
  pendingMethod_ = method;
  QDBusMessage call = QDBusMessage::createMethodCall(kPortal, kPortalPath, kShortcuts, method);
  arguments.append(options);
  call.setArguments(arguments);
  auto* watcher = new QDBusPendingCallWatcher(ProgramBus().asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    // Success needs nothing here, as the result comes to OnResponse; a call that fails may get no
    // Response, so the error has to end the wait.
    if (w->isError()) Fail(w->error().message());
  });
  return true;
}

void PortalShortcut::OnResponse(uint response, const QVariantMap& results) {
  // Has to come before the next Request, which overwrites requestPath_ and with it the only record
  // of what was connected.
  ProgramBus().disconnect(kPortal, requestPath_, kRequest, "Response", this,
                          SLOT(OnResponse(uint, QVariantMap)));
  if (response != 0) {
    Fail(response == 1 ? QStringLiteral("the desktop declined the shortcut")
                       : QStringLiteral("the desktop's portal offers no global shortcuts here"));
    return;
  }
  if (pendingMethod_ == "CreateSession") {
    session_ = results.value("session_handle").toString();
    ShortcutEntry entry{kShortcutId, {{"description", QString(kDescription)}}};
    if (const QString trigger = TriggerText(hotKey_); !trigger.isEmpty())
      entry.properties["preferred_trigger"] = trigger;
    QList<ShortcutEntry> shortcuts{entry};
    Request(
        "BindShortcuts",
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString()},
        {});
    return;
  }
  // BindShortcuts: the shortcuts the desktop bound, each with the key it gave it.
  state_ = State::kNoKey;
  // Without a list in the answer this stays empty and the state remains kNoKey.
  QList<ShortcutEntry> bound;
  if (results.contains("shortcuts")) results.value("shortcuts").value<QDBusArgument>() >> bound;
  for (const ShortcutEntry& entry : bound) {
    if (entry.id != kShortcutId) continue;
    trigger_ = entry.properties.value("trigger_description").toString();
    if (!trigger_.isEmpty()) state_ = State::kBound;
  }
  Settled();
}

void PortalShortcut::OnActivated(const QDBusObjectPath& session, const QString& id, qulonglong,
                                 const QVariantMap&) {
  // A press reported for a session already closed is dropped, as session_ has been cleared or
  // names the new one.
  if (session.path() == session_ && id == kShortcutId && pressed_) pressed_();
}

// Only a wait for an answer can fail, so an error that arrives after the outcome is settled
// changes nothing.
void PortalShortcut::Fail(const QString& problem) {
  if (state_ != State::kAsking) return;
  state_ = State::kUnavailable;
  problem_ = problem;
  Settled();
}

void PortalShortcut::Settled() {
  // The state has already left kAsking here, so Bind runs instead of putting itself off again. The
  // overtaken answer is not announced.
  if (std::exchange(bindAgain_, false)) return Bind(hotKey_);
  emit Answered();
}

// Its shortcut goes with it: a press of the old key no longer reaches this program.
void PortalShortcut::CloseSession() {
  if (!session_.isEmpty() && ProgramBusConnected())
    ProgramBus().asyncCall(QDBusMessage::createMethodCall(kPortal, session_, kSession, "Close"));
  session_.clear();
  trigger_.clear();
  problem_.clear();
  state_ = State::kNotAsked;
}

}  // namespace zelp
