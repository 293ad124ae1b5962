// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/importhandover.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "dialer/app/dialerframe.h"
#include "platform/bus/busnames.h"
#include "platform/bus/globalatoms.h"
#include "platform/bus/programbus.h"
#include "platform/desktop/messagebox.h"
#include "platform/messagetext.h"
#include "resources/zelpdial/strings.h"

namespace zelp {
namespace {

// Carries an import request from a second program to the dialer already running, and a notice that
// the phone list was rewritten. The sending functions make blocking calls on the session bus; the
// service exports an object whose slots only queue the work, so the handlers run later from the
// event loop. An import is answered after its handler has returned, a reload before its handler
// runs. The service must be started before calls can reach it, and once it is stopped the calls
// still queued no longer reach the handlers.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The dialer reads the whole file before it answers: a 64 MB file takes seconds.
constexpr int kHandOverTimeoutMs = 120000;
constexpr int kReloadTimeoutMs = 5000;

}  // namespace

// QDBusContext supplies the connection and message of the call being served. They are valid only
// while the slot runs, so ImportNames copies both into its queued work.
class ImportNamesService::Endpoint : public QObject, protected QDBusContext {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.zelp.Dialer")

 public:
  Endpoint(HandedImportHandler handler, ListRewrittenHandler rewritten)
      : handler_(std::move(handler)), rewritten_(std::move(rewritten)) {}

  bool Start(std::string* error) {
    QDBusConnection bus = ProgramBus();
    if (!bus.isConnected()) {
      if (error) *error = ProgramBusError();
      return false;
    }
    // Only the slots marked Q_SCRIPTABLE become callable from the bus.
    if (!bus.registerObject(ToQString(bus::kDialerPath), this,
                            QDBusConnection::ExportScriptableSlots)) {
      if (error) *error = "Another object of this program is exported at its path already.";
      return false;
    }
    return true;
  }

  void Stop() {
    // Calls queued earlier can still run before the deferred deletion. With this set, an import is
    // answered with a refusal and a reload is dropped.
    stopped_ = true;
    ProgramBus().unregisterObject(ToQString(bus::kDialerPath));
  }

 public slots:
  Q_SCRIPTABLE void ImportNames(const QString& file) {
    // Without this QtDBus would send an empty reply as soon as the slot returned, and the sender
    // would take that for success before the file was read.
    setDelayedReply(true);
    // The window takes it from its queue: the handler reads the file there, and the preview it
    // opens runs its own loop after the answer has gone out.
    QMetaObject::invokeMethod(
        this,
        [this, bus = connection(), call = message(), path = file.toStdString()] {
          const std::string refused = stopped_ ? std::string("the dialer is ending")
                                               : handler_(path);
          // An empty string becomes a plain reply. Anything else goes out under the error name by
          // which HandImportToRunningDialer tells a refusal from a failed call.
          bus.send(refused.empty() ? call.createReply()
                                   : call.createErrorReply(ToQString(bus::kDialerErrorCannotImport),
                                                           QString::fromStdString(refused)));
        },
        Qt::QueuedConnection);
  }

  Q_SCRIPTABLE void ReloadNames() {
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!stopped_) rewritten_();
        },
        Qt::QueuedConnection);
  }

 private:
  HandedImportHandler handler_;
  ListRewrittenHandler rewritten_;
  bool stopped_ = false;
};

ImportNamesService::ImportNamesService(HandedImportHandler handler, ListRewrittenHandler rewritten)
    : endpoint_(new Endpoint(std::move(handler), std::move(rewritten))) {}

// Stop runs only after a successful Start: when Start failed because the path was taken,
// unregistering it would remove the other object. The deletion is deferred so that a slot or
// queued call of the endpoint still on the stack can finish.
ImportNamesService::~ImportNamesService() {
  if (started_) endpoint_->Stop();
  endpoint_->deleteLater();
}

// Once started, further calls return true without touching the bus; after a failure the call may
// be repeated.
bool ImportNamesService::Start(std::string* error) {
  if (!started_) started_ = endpoint_->Start(error);
  return started_;
}

bool HandImportToRunningDialer(const std::string& file) {
  std::error_code failed;
  // Resolved here because the running dialer would read a relative name against its own directory:
  // names.txt given in /tmp is sent as /tmp/names.txt.
  std::filesystem::path absolute = std::filesystem::absolute(file, failed);
  if (failed) absolute = file;  // the dialer refuses it and says so
  QDBusMessage call = QDBusMessage::createMethodCall(
      ToQString(bus::AtomBusName(kSingleInstanceName)), ToQString(bus::kDialerPath),
      ToQString(bus::kDialerInterface), ToQString(bus::kDialerImportNames));
  call << QString::fromStdString(absolute.string());
  // Blocks this program until the answer or the timeout. A timeout comes back as an error message
  // and does not cancel the import in the dialer.
  const QDBusMessage reply = ProgramBus().call(call, QDBus::Block, kHandOverTimeoutMs);
  if (reply.type() == QDBusMessage::ReplyMessage) return true;
  const std::string why = reply.errorMessage().toStdString();
  // The dialer was reached and refused the file, so its reason goes to stderr alone, without a
  // second message box.
  if (reply.errorName() == ToQString(bus::kDialerErrorCannotImport)) {
    std::fprintf(stderr, "zelpdial: %s\n", why.c_str());
    return false;
  }
  const std::string text =
      FormatMessageText(MString(MStringId{IDS_IMPORTHANDOVERFAILED}).View(),
                        {absolute.string(), why.empty() ? ProgramBusError() : why});
  std::fprintf(stderr, "zelpdial: %s\n", text.c_str());
  const MString caption(MStringId{IDS_APPNAME});
  MessageBox(nullptr, text.c_str(), caption.GetText(), MB_OK | MB_ICONEXCLAMATION | MB_TASKMODAL);
  return false;
}

void TellRunningDialerTheListChanged() {
  // Without the atom no dialer is running, and the call is not attempted.
  if (!GlobalFindAtom(kSingleInstanceName)) return;
  const QDBusMessage call = QDBusMessage::createMethodCall(
      ToQString(bus::AtomBusName(kSingleInstanceName)), ToQString(bus::kDialerPath),
      ToQString(bus::kDialerInterface), ToQString(bus::kDialerReloadNames));
  // Answered at once, the list read later from the dialer's queue; the list is written either way.
  ProgramBus().call(call, QDBus::Block, kReloadTimeoutMs);
}

}  // namespace zelp

#include "importhandover.moc"
