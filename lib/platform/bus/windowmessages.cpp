// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/windowmessages.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <QPointer>

#include <unistd.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/bus/busnames.h"
#include "platform/bus/programbus.h"
#include "platform/bus/registeredmessages.h"

namespace zelp {
namespace {

// Carries window messages between programs over the session bus. Each process has at most one
// WindowEndpoint, opened by the first Serve or Listen and closed when neither a main window nor a
// listener is left. Messages leave as text and are turned back into the receiver's own number,
// because registered numbers differ between processes. PostMessage emits a signal to everyone,
// SendMessageToAll calls Send on each program and waits, and PostToProgram calls Post on one. What
// comes in from the bus is queued for the event loop; only SendMessageToAll runs this program's
// handlers directly.
constexpr int kPostTimeoutMs = 5000;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString OwnWindowName() {
  return QString::fromStdString(bus::WindowBusName(static_cast<long>(getpid())));
}

// The program's windows as the bus sees them. Calls are answered at once (Post) or once the
// windows have handled them (Send), but a handler always runs later, from the event queue.
class WindowEndpoint : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.zelp.Window")

 public:
  void SetMainWindow(WindowMessageHandler handler) { main_ = std::move(handler); }
  bool HasMainWindow() const { return static_cast<bool>(main_); }

  // Ids start at 1, which leaves 0 free as the failure value of Listen.
  int AddListener(WindowMessageHandler handler) {
    listeners_.emplace(++lastListener_, std::move(handler));
    return lastListener_;
  }
  void RemoveListener(int id) { listeners_.erase(id); }
  bool Idle() const { return !main_ && listeners_.empty(); }

  // Every window of this program in turn; a handler may add or remove windows meanwhile.
  void HandleInAllWindows(unsigned message, uint32_t wParam, int32_t lParam) {
    // Calls a copy, because the handler may replace or clear main_ while it is still running.
    if (WindowMessageHandler main = main_) main(message, wParam, lParam);
    // Iterates over a copy, since a handler that adds or removes a listener would otherwise change
    // the map under the loop. Listeners added meanwhile first hear the next message.
    std::map<int, WindowMessageHandler> listeners = listeners_;
    for (auto& [id, handler] : listeners) {
      // Skips a listener that an earlier handler of this same message has removed; its captured
      // data may be gone.
      if (listeners_.count(id)) handler(message, wParam, lParam);
    }
  }

 public slots:
  // Reaches the main window only. The reply goes out when this slot returns, so the caller learns
  // that the message was accepted, not that it was handled. A name unknown here is accepted and
  // dropped.
  Q_SCRIPTABLE void Post(const QString& message, uint wParam, int lParam) {
    std::optional<unsigned> number;
    if (!Decode(message, number) || !number) return;
    unsigned n = *number;
    Queue([this, n, wParam, lParam] {
      // main_ is read when the work runs, not when it is queued, so a message still waiting when
      // the main window goes is dropped.
      if (WindowMessageHandler main = main_) main(n, wParam, lParam);
    });
  }

  Q_SCRIPTABLE void Send(const QString& message, uint wParam, int lParam) {
    std::optional<unsigned> number;
    if (!Decode(message, number)) return;
    // Holds back the automatic reply, so that the caller waits until the handlers are done.
    setDelayedReply(true);
    // The message and the connection can be asked for only during the call itself, so the reply
    // and the connection are copied into the queued work.
    QDBusMessage reply = QDBusContext::message().createReply();
    QDBusConnection bus = connection();
    Queue([this, number, wParam, lParam, bus, reply]() mutable {
      // A name unknown here runs no handler but is still answered, or the sender would wait out
      // its whole timeout.
      if (number) HandleInAllWindows(*number, wParam, lParam);
      bus.send(reply);
    });
  }

  // Not exported: the receiving end of every program's Broadcast signal.
  void OnBroadcast(const QString& message, uint wParam, int lParam) {
    std::optional<unsigned> number = MessageFromBusText(message.toStdString());
    // A signal has no reply, so malformed text and unknown names are both dropped silently.
    if (!number) return;
    unsigned n = *number;
    Queue([this, n, wParam, lParam] { HandleInAllWindows(n, wParam, lParam); });
  }

 private:
  // False (with an error reply) for malformed text; number stays empty for a well-formed name
  // this program never registered, which nothing here waits for.
  bool Decode(const QString& text, std::optional<unsigned>& number) {
    std::string bytes = text.toStdString();
    number = MessageFromBusText(bytes);
    // "NOT_REGISTERED_HERE" passes with number left empty, while "49152" and the empty text fall
    // through to the error.
    if (number || IsUnregisteredName(bytes)) return true;
    // The quoted text is cut to 300 characters, so a huge argument does not come back as a huge
    // error.
    sendErrorReply(ToQString(bus::kWindowErrorBadMessage),
                   QStringLiteral("\"%1\" is neither a message name nor a number below 49152")
                       .arg(text.left(300)));
    return false;
  }

  // Well-formed means 1 to 255 bytes with at least one that is not a digit. Text of digits alone
  // is a number, and if it gave no message it is out of range.
  static bool IsUnregisteredName(const std::string& text) {
    if (text.empty() || text.size() > 255) return false;
    return text.find_first_not_of("0123456789") != std::string::npos;
  }

  // Always goes through the event loop, even on the same thread. With this object as the context,
  // Qt discards work still queued when the endpoint is deleted.
  void Queue(std::function<void()> work) {
    QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
  }

  WindowMessageHandler main_;
  std::map<int, WindowMessageHandler> listeners_;
  int lastListener_ = 0;
};

// The one endpoint of the process, or null. It is returned by reference so that opening and
// closing can set it.
QPointer<WindowEndpoint>& Endpoint() {
  static QPointer<WindowEndpoint> endpoint;
  return endpoint;
}

// The empty service name accepts the signal from any sender. Connecting and disconnecting share
// this function because the bus finds the connection to remove by the same arguments.
bool ConnectBroadcasts(QDBusConnection bus, WindowEndpoint* endpoint, bool connect) {
  QString path = ToQString(bus::kWindowPath), iface = ToQString(bus::kWindowInterface);
  QString signal = ToQString(bus::kWindowBroadcast);
  const char* slot = SLOT(OnBroadcast(QString, uint, int));
  return connect ? bus.connect(QString(), path, iface, signal, endpoint, slot)
                 : bus.disconnect(QString(), path, iface, signal, endpoint, slot);
}

// The text, uint and int arguments match the parameters of the Post and Send slots; a change here
// needs the same change there.
QDBusMessage WindowCall(const QString& service, std::string_view method, const std::string& text,
                        uint32_t wParam, int32_t lParam) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      service, ToQString(bus::kWindowPath), ToQString(bus::kWindowInterface), ToQString(method));
  call << QString::fromStdString(text) << static_cast<uint>(wParam) << static_cast<int>(lParam);
  return call;
}

// The window names of every other program serving a window.
QStringList OtherWindowNames(QDBusConnection bus) {
  QStringList result;
  QDBusReply<QStringList> names = bus.interface()->registeredServiceNames();
  // If the bus cannot list its names, the caller sees no other programs.
  if (!names.isValid()) return result;
  QString prefix = ToQString(bus::kWindowNamePrefix), own = OwnWindowName();
  for (const QString& name : names.value()) {
    // This program's own name must stay out: its Send is answered from the event loop, which
    // stands still while SendMessageToAll waits.
    if (name.startsWith(prefix) && name != own) result << name;
  }
  return result;
}

// The endpoint lives while the program has a main window or a listener.
WindowEndpoint* OpenEndpoint() {
  // A main window and listeners share one endpoint, so a later caller gets the one already open.
  if (WindowEndpoint* endpoint = Endpoint()) return endpoint;
  QDBusConnection bus = ProgramBus();
  if (!bus.isConnected()) return nullptr;
  auto* endpoint = new WindowEndpoint;
  // The match rule goes out before the name is requested, and the request waits for the bus's
  // answer: once this returns, a broadcast from anyone who sees the name reaches this program.
  bool ok = bus.registerObject(ToQString(bus::kWindowPath), endpoint,
                               QDBusConnection::ExportScriptableSlots);
  // Each step runs only if those before it succeeded.
  ok = ok && ConnectBroadcasts(bus, endpoint, true);
  ok = ok && bus.registerService(OwnWindowName());
  if (!ok) {
    // Undoes the earlier steps whichever one failed. The name needs no undoing, because requesting
    // it is the last step.
    ConnectBroadcasts(bus, endpoint, false);
    bus.unregisterObject(ToQString(bus::kWindowPath));
    delete endpoint;
    return nullptr;
  }
  // Set only after every step has worked, so an endpoint found here is one that can be reached
  // over the bus.
  Endpoint() = endpoint;
  return endpoint;
}

// Takes the endpoint off the bus once it has neither a main window nor listeners, and otherwise
// does nothing. The name goes first, so that other programs stop finding it before the object
// behind it disappears.
void CloseEndpointIfIdle() {
  WindowEndpoint* endpoint = Endpoint();
  if (endpoint == nullptr || !endpoint->Idle()) return;
  QDBusConnection bus = ProgramBus();
  bus.unregisterService(OwnWindowName());
  ConnectBroadcasts(bus, endpoint, false);
  bus.unregisterObject(ToQString(bus::kWindowPath));
  // Cleared before the deletion, so that a Serve or Listen called later in the same handler opens
  // a new endpoint and does not join the one about to go.
  Endpoint() = nullptr;
  // This may run inside a handler, called from one of the endpoint's own queued calls.
  endpoint->deleteLater();
}

}  // namespace

// A second call replaces the earlier handler. False means the endpoint could not be opened, and
// the handler is then not kept.
bool WindowMessageService::Serve(WindowMessageHandler handler) {
  WindowEndpoint* endpoint = OpenEndpoint();
  if (endpoint == nullptr) return false;
  endpoint->SetMainWindow(std::move(handler));
  return true;
}

// Listeners keep the endpoint and its bus name alive; without any, both go at once.
void WindowMessageService::Stop() {
  if (WindowEndpoint* endpoint = Endpoint()) {
    endpoint->SetMainWindow({});
    CloseEndpointIfIdle();
  }
}

bool WindowMessageService::Serving() {
  // An endpoint kept open by listeners alone does not count as serving.
  WindowEndpoint* endpoint = Endpoint();
  return endpoint != nullptr && endpoint->HasMainWindow();
}

int WindowMessageService::Listen(WindowMessageHandler handler) {
  WindowEndpoint* endpoint = OpenEndpoint();
  return endpoint == nullptr ? 0 : endpoint->AddListener(std::move(handler));
}

void WindowMessageService::Unlisten(int id) {
  if (WindowEndpoint* endpoint = Endpoint()) {
    endpoint->RemoveListener(id);
    CloseEndpointIfIdle();
  }
}

// Broadcasting is the only kind of window accepted. True means that the signal was handed to the
// bus; who hears it, if anyone, stays unknown.
bool PostMessage(uint16_t window, unsigned message, uint32_t wParam, int32_t lParam) {
  if (window != HWND_BROADCAST) return false;
  std::optional<std::string> text = MessageToBusText(message);
  QDBusConnection bus = ProgramBus();
  if (!text || !bus.isConnected()) return false;
  QDBusMessage signal = QDBusMessage::createSignal(ToQString(bus::kWindowPath),
                                                   ToQString(bus::kWindowInterface),
                                                   ToQString(bus::kWindowBroadcast));
  signal << QString::fromStdString(*text) << static_cast<uint>(wParam) << static_cast<int>(lParam);
  return bus.send(signal);
}

SendToAllResult SendMessageToAll(unsigned message, uint32_t wParam, int32_t lParam, int timeoutMs) {
  SendToAllResult result;
  std::optional<std::string> text = MessageToBusText(message);
  QDBusConnection bus = ProgramBus();
  if (!text || !bus.isConnected()) return result;
  // All calls go out together with the same bound, so waiting for each in turn ends within it.
  std::vector<QDBusPendingCall> calls;
  for (const QString& name : OtherWindowNames(bus)) {
    calls.push_back(
        bus.asyncCall(WindowCall(name, bus::kWindowSend, *text, wParam, lParam), timeoutMs));
  }
  // Counted before any answer is in, so programs that hang or fail are included. With one peer
  // answering and one hanging, programs is 2 and answered is 1.
  result.programs = static_cast<int>(calls.size());
  // This program's windows are called directly, while the other programs already work on their
  // calls. The timeout does not limit the time spent in these handlers.
  if (WindowEndpoint* endpoint = Endpoint()) {
    ++result.programs;
    endpoint->HandleInAllWindows(message, wParam, lParam);
    ++result.answered;
  }
  for (QDBusPendingCall& call : calls) {
    call.waitForFinished();
    // A call that ran out of time counts as an error, just like one that was refused.
    if (!call.isError()) ++result.answered;
  }
  return result;
}

bool PostToProgram(const char* application, unsigned message, uint32_t wParam, int32_t lParam,
                   std::string* error) {
  // Returns false so that each failing check can end in one statement; error may be null.
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  std::string service = bus::DdeServiceName(application ? application : "");
  if (service.empty()) return fail("No program name was given.");
  std::optional<std::string> text = MessageToBusText(message);
  if (!text) return fail("Message " + std::to_string(message) + " is not a registered message.");
  QDBusConnection bus = ProgramBus();
  if (!bus.isConnected()) return fail(ProgramBusError());
  // Waits for the reply to Post, which comes before the handler runs. Success therefore means that
  // the program took the message, not that it has acted on it.
  QDBusMessage reply =
      bus.call(WindowCall(QString::fromStdString(service), bus::kWindowPost, *text, wParam, lParam),
               QDBus::Block, kPostTimeoutMs);
  if (reply.type() != QDBusMessage::ErrorMessage) return true;
  // The bus uses either error for a name without an owner, and both mean that no such program is
  // running.
  if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
      reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner")) {
    return fail(std::string(application) + " is not running.");
  }
  return fail(std::string(application) +
              " did not take the message: " + reply.errorMessage().toStdString());
}

}  // namespace zelp

#include "windowmessages.moc"
