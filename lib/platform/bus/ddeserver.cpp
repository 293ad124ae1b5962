// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/ddeserver.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QObject>

#include "platform/bus/busnames.h"
#include "platform/bus/ddeack.h"
#include "platform/bus/programbus.h"

namespace zelp {
namespace {

// Serves one DDE application and topic through an object whose scriptable slots are the bus
// methods. Initiate records the caller in client_, and Execute and Terminate turn away anyone
// else. Both delay their reply and pass the work through the event queue; for Execute a Pending
// shared by the copies of the acknowledgement holds the call until it is answered. The
// conversation ends through Terminate, through the watcher when the client leaves the bus, or
// through Shutdown.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Without the tests for empty, two empty names would compare equal and match.
bool SameName(const QString& given, const std::string& served) {
  return !given.isEmpty() && !served.empty() &&
         given.compare(QString::fromStdString(served), Qt::CaseInsensitive) == 0;
}

}  // namespace

// One execute waiting for the window's acknowledgement.
struct DdeAcknowledgement::Pending {
  QDBusConnection bus;
  QDBusMessage call;
  // Shared with the endpoint instead of pointing into it, because a handler may keep its
  // acknowledgement longer than the endpoint lives.
  std::shared_ptr<std::size_t> count;
  bool answered = false;

  Pending(QDBusConnection connection, QDBusMessage message, std::shared_ptr<std::size_t> pending)
      : bus(std::move(connection)), call(std::move(message)), count(std::move(pending)) {
    ++*count;
  }
  // Runs when the last copy of the acknowledgement is gone; if one was answered before, this does
  // nothing.
  ~Pending() { Answer(kDdeAckNegative); }

  void Answer(unsigned status) {
    if (answered) return;
    // The flag lets a call be answered and counted down once, however many copies acknowledge it.
    answered = true;
    --*count;
    // Execute is declared to return a 16-bit word, so the reply must carry a quint16; 0x8000 fits.
    bus.send(call.createReply(QVariant::fromValue(static_cast<quint16>(status))));
  }
};

void DdeAcknowledgement::Acknowledge(unsigned status) const {
  if (pending_) pending_->Answer(status);
}

// QDBusContext gives message() and connection() for the call being dispatched, so they hold only
// while a slot runs. Work put in the queue must therefore carry its own copies, as the lambdas
// below do.
class DdeServer::Endpoint : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.zelp.dde.Server")

 public:
  Endpoint(std::string application, std::string topic, DdeExecuteHandler onExecute)
      : application_(std::move(application)),
        topic_(std::move(topic)),
        onExecute_(std::move(onExecute)),
        pending_(std::make_shared<std::size_t>(0)) {}

  bool Start(std::string* error) {
    auto fail = [error](std::string why) {
      if (error) *error = std::move(why);
      return false;
    };
    QDBusConnection bus = ProgramBus();
    if (!bus.isConnected()) return fail(ProgramBusError());
    service_ = ToQString(bus::DdeServiceName(application_));
    if (service_.isEmpty()) return fail("The DDE application name is empty or too long.");
    // The object is exported before the name is taken, so a client that finds the name finds the
    // object too. If the name cannot be had, the export is undone.
    if (!bus.registerObject(ToQString(bus::kDdePath), this, QDBusConnection::ExportScriptableSlots))
      return fail("Another DDE server of this program is exported already.");
    if (!bus.registerService(service_)) {
      bus.unregisterObject(ToQString(bus::kDdePath));
      return fail("Another program serves the DDE application " + application_ + " already.");
    }
    stopped_ = false;
    // The watcher is kept for a later Start, so its signal is connected just once.
    if (!watcher_) {
      watcher_ = new QDBusServiceWatcher(this);
      watcher_->setWatchMode(QDBusServiceWatcher::WatchForUnregistration);
      connect(watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
              [this](const QString& name) {
                // The signal may concern an earlier client; that must not end the present
                // conversation.
                if (name == client_) EndConversation();
              });
    }
    watcher_->setConnection(bus);
    return true;
  }

  void Shutdown() {
    // While this is set, commands coming up in the queue are dropped, which answers them
    // negatively, and Initiate returns false.
    stopped_ = true;
    QDBusConnection bus = ProgramBus();
    if (!service_.isEmpty()) bus.unregisterService(service_);
    bus.unregisterObject(ToQString(bus::kDdePath));
    EndConversation();
  }

  QString ClientName() const { return client_; }

 public slots:
  Q_SCRIPTABLE bool Initiate(const QString& application, const QString& topic) {
    // A second Initiate is refused during a conversation, even from the same client.
    if (stopped_ || !client_.isEmpty()) return false;
    if (!SameName(application, application_) || !SameName(topic, topic_)) return false;
    client_ = message().service();
    watcher_->setWatchedServices({client_});
    // The client may have gone between its call and the watch.
    if (!connection().interface()->isServiceRegistered(client_)) EndConversation();
    return !client_.isEmpty();
  }

  Q_SCRIPTABLE quint16 Execute(const QString& command) {
    if (!FromClient()) return 0;
    // The count rises when a Pending is made and falls when it is answered: with 64 waiting the
    // next command gets the busy error. After sendErrorReply Qt ignores the value returned.
    if (*pending_ >= kDdeMaxPendingExecutes) {
      sendErrorReply(QString::fromLatin1(kDdeErrorBusy),
                     QStringLiteral("Too many commands are waiting; send the next one after an "
                                    "acknowledgement."));
      return 0;
    }
    setDelayedReply(true);
    // From here the call is certain to be answered: if the queued lambda is never run, destroying
    // it drops the Pending and sends the negative reply.
    auto pending = std::make_shared<DdeAcknowledgement::Pending>(connection(), message(), pending_);
    std::string text = command.toStdString();
    // The window takes it from its queue, as a posted WM_DDE_EXECUTE; a handler may run a
    // modal loop there, during which later commands are served in turn.
    QMetaObject::invokeMethod(
        this,
        [this, text = std::move(text), pending = std::move(pending)]() mutable {
          if (stopped_ || !onExecute_) return;  // dropping it answers negatively
          // The handler may run an event loop or stop the server; the copy keeps the function
          // whole until it returns.
          DdeExecuteHandler handler = onExecute_;
          handler(text, DdeAcknowledgement(std::move(pending)));
        },
        Qt::QueuedConnection);
    return 0;
  }

  Q_SCRIPTABLE void Terminate() {
    if (!FromClient()) return;
    // Taken from the queue as the commands are (a posted WM_DDE_TERMINATE), so every command the
    // client sent before has been served, and one refused at once answered, before the end of
    // the conversation is.
    setDelayedReply(true);
    QMetaObject::invokeMethod(
        this,
        [this, bus = connection(), reply = message().createReply(), client = client_]() mutable {
          // By its turn in the queue the conversation may have ended and another client begun one,
          // so only the one this client had is closed. The reply goes out either way.
          if (client_ == client) EndConversation();
          bus.send(reply);
        },
        Qt::QueuedConnection);
  }

 private:
  // On a mismatch this sends the error reply itself, so the slots just return.
  bool FromClient() {
    if (!client_.isEmpty() && message().service() == client_) return true;
    sendErrorReply(ToQString(bus::kDdeErrorNoConversation),
                   QStringLiteral("There is no DDE conversation with this client."));
    return false;
  }

  void EndConversation() {
    client_.clear();
    if (watcher_) watcher_->setWatchedServices({});
  }

  std::string application_;
  std::string topic_;
  DdeExecuteHandler onExecute_;
  std::shared_ptr<std::size_t> pending_;
  QString service_;
  QString client_;
  QDBusServiceWatcher* watcher_ = nullptr;
  bool stopped_ = false;
};

DdeServer::DdeServer(std::string application, std::string topic, DdeExecuteHandler onExecute)
    : endpoint_(new Endpoint(std::move(application), std::move(topic), std::move(onExecute))) {}

DdeServer::~DdeServer() {
  // Stopping first takes the object off the bus, so no new calls reach it while it waits to be
  // deleted.
  Stop();
  endpoint_->deleteLater();
}

bool DdeServer::Start(std::string* error) {
  // Starting a running server succeeds at once and leaves *error as it was.
  if (started_) return true;
  started_ = endpoint_->Start(error);
  return started_;
}

void DdeServer::Stop() {
  if (!started_) return;
  started_ = false;
  endpoint_->Shutdown();
}

bool DdeServer::InConversation() const { return !endpoint_->ClientName().isEmpty(); }

std::string DdeServer::Client() const { return endpoint_->ClientName().toStdString(); }

}  // namespace zelp

#include "ddeserver.moc"
