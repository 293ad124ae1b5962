// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/ddeclient.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>

#include <limits>

#include "platform/bus/busnames.h"
#include "platform/bus/ddeack.h"
#include "platform/bus/programbus.h"

namespace zelp {
namespace {

// Runs one DDE conversation as method calls to the server's bus name. service_ tells whether it is
// open: Initiate sets it once the server has accepted, Execute and HandOver need it, and Terminate
// clears it, as Execute does on learning that the conversation is gone. Failures go through Fail,
// which keeps a code and a text for the caller. Calls wait for their reply in Call, except the
// executes of HandOver, which are sent ahead of its terminate without waiting.
QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The bus itself answers with these errors when nobody owns the name. Initiate takes them for a
// server that is not running, Execute for a conversation that has ended.
bool IsMissingName(const QDBusMessage& reply) {
  return reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
         reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

QDBusMessage MethodCall(const std::string& service, std::string_view method,
                        const QVariantList& args) {
  QDBusMessage call = QDBusMessage::createMethodCall(ToQString(service), ToQString(bus::kDdePath),
                                                     ToQString(bus::kDdeInterface),
                                                     ToQString(method));
  call.setArguments(args);
  return call;
}

// BlockWithGui serves this thread's event queue while waiting, as a DDE client's message loop
// does; libdbus reads INT_MAX as no time-out.
QDBusMessage Call(const std::string& service, std::string_view method, const QVariantList& args,
                  int timeoutMs) {
  QDBusMessage call = MethodCall(service, method, args);
  int timeout = timeoutMs < 0 ? std::numeric_limits<int>::max() : timeoutMs;
  return ProgramBus().call(call, QDBus::BlockWithGui, timeout);
}

}  // namespace

DdeClient::~DdeClient() {
  // This waits for the reply, so destroying a client in conversation can take up to the default
  // 5000 ms.
  if (InConversation()) Terminate();
}

// The result is false in every case, so functions returning bool can return the call itself;
// Execute ignores it and returns nullopt.
bool DdeClient::Fail(DdeClientError error, std::string text) {
  error_ = error;
  errorText_ = std::move(text);
  return false;
}

bool DdeClient::Initiate(const std::string& application, const std::string& topic, int timeoutMs) {
  if (InConversation()) return Fail(DdeClientError::kFailed, "A conversation is open already.");
  std::string service = bus::DdeServiceName(application);
  // The service name is also empty when the escaped application name makes it longer than a bus
  // name may be.
  if (service.empty() || topic.empty())
    return Fail(DdeClientError::kFailed, "The application and the topic must not be empty.");
  if (!ProgramBusConnected()) return Fail(DdeClientError::kNoBus, ProgramBusError());
  QDBusMessage reply =
      Call(service, bus::kDdeInitiate, {ToQString(application), ToQString(topic)}, timeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    if (IsMissingName(reply))
      return Fail(DdeClientError::kNoServer,
                  "No program answers as " + application + "; is it running?");
    return Fail(DdeClientError::kFailed,
                application + " did not answer: " + reply.errorMessage().toStdString());
  }
  QVariantList values = reply.arguments();
  // An error reply was dealt with above; here the server did answer, and anything but a single
  // true counts as a refusal.
  if (values.size() != 1 || !values.front().toBool()) {
    return Fail(DdeClientError::kRefused,
                application + " did not accept a conversation on topic " + topic +
                    " (the topic is unknown or another program is in a conversation with it).");
  }
  // From here InConversation is true, and the later calls go to this same bus name.
  service_ = service;
  application_ = application;
  error_ = DdeClientError::kNone;
  errorText_.clear();
  return true;
}

std::optional<unsigned> DdeClient::Execute(const std::string& command, int timeoutMs) {
  if (!InConversation()) {
    Fail(DdeClientError::kNoConversation, "There is no conversation to send the command in.");
    return std::nullopt;
  }
  QDBusMessage reply = Call(service_, bus::kDdeExecute, {ToQString(command)}, timeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) {
    // Either error means the conversation is over, so service_ is cleared and a new Initiate is
    // possible. After other errors, a time-out for instance, it stays open and the caller may try
    // again or terminate.
    if (reply.errorName() == ToQString(bus::kDdeErrorNoConversation) || IsMissingName(reply)) {
      service_.clear();
      Fail(DdeClientError::kNoConversation, application_ + " ended the conversation.");
    } else {
      Fail(DdeClientError::kFailed,
           application_ + " did not take the command: " + reply.errorMessage().toStdString());
    }
    return std::nullopt;
  }
  QVariantList values = reply.arguments();
  if (values.size() != 1 || !values.front().canConvert<uint>()) {
    Fail(DdeClientError::kFailed, application_ + " sent a malformed acknowledgement.");
    return std::nullopt;
  }
  // A negative acknowledgement is an answer too: it returns 0 with kNone, so callers must test the
  // word as well as the optional.
  error_ = DdeClientError::kNone;
  errorText_.clear();
  return values.front().toUInt();
}

bool DdeClient::Terminate(int timeoutMs) {
  if (!InConversation())
    return Fail(DdeClientError::kNoConversation, "There is no conversation to end.");
  QDBusMessage reply = Call(service_, bus::kDdeTerminate, {}, timeoutMs);
  // Cleared before the reply is looked at, so the conversation is over on this side even after an
  // error or a time-out, and the destructor does not send a second terminate.
  service_.clear();
  if (reply.type() == QDBusMessage::ErrorMessage) {
    return Fail(DdeClientError::kNoConversation, application_ + " had ended the conversation: " +
                                                     reply.errorMessage().toStdString());
  }
  error_ = DdeClientError::kNone;
  errorText_.clear();
  return true;
}

bool DdeClient::HandOver(const std::vector<std::string>& commands, int timeoutMs) {
  if (!InConversation())
    return Fail(DdeClientError::kNoConversation,
                "There is no conversation to send the command in.");
  std::vector<QDBusPendingCall> executes;
  for (const std::string& command : commands) {
    // The bus keeps the order of messages between two connections, so the commands reach the
    // server before the terminate does. They get no time-out, as an acknowledgement may come long
    // after this function has returned.
    executes.push_back(
        ProgramBus().asyncCall(MethodCall(service_, bus::kDdeExecute, {ToQString(command)}),
                               std::numeric_limits<int>::max()));
  }
  // Terminate serves the event queue while it waits, and code run from there could change
  // application_; the copy keeps the texts below right.
  const std::string application = application_;
  if (!Terminate(timeoutMs)) return false;
  for (size_t i = 0; i < executes.size(); ++i) {
    const QDBusPendingCall& execute = executes[i];
    // A command without an answer by now has been taken and is still being worked on, which is no
    // failure. If the first of two commands has a dialog open and the second was refused, the
    // first is skipped and the second reported.
    if (!execute.isFinished()) continue;
    if (execute.isError()) {
      return Fail(DdeClientError::kFailed, application + " did not take the command: " +
                                               execute.error().message().toStdString());
    }
    const QVariantList values = execute.reply().arguments();
    // Only the 0x8000 bit is tested, so 0x8001 would count as positive too.
    if (values.size() == 1 && (values.front().toUInt() & kDdeAckPositive) == 0)
      return Fail(DdeClientError::kNegative, application + " refused " + commands[i] + ".");
  }
  return true;
}

}  // namespace zelp
