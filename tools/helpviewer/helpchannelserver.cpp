// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpchannelserver.h"

#include <QLocalSocket>

#include "platform/help/helpchannel.h"

namespace zelp {

// Serves help requests over a local socket, with one request and one reply per connection. Listen
// claims the path, then Accept gives each client its own buffer, which readyRead fills until a
// message is complete. That message is decoded, emitted as requestReceived and answered before the
// connection is closed.
HelpChannelServer::HelpChannelServer(QObject* parent) : QObject(parent) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  connect(&server_, &QLocalServer::newConnection, this, &HelpChannelServer::Accept);
}

bool HelpChannelServer::Listen(const QString& channelPath) {
  if (channelPath.isEmpty()) return false;
  // listen() would replace a live viewer's socket, so ask first whether anyone answers there.
  QLocalSocket probe;
  probe.connectToServer(channelPath);
  if (probe.waitForConnected(500)) return false;
  // No answer within 500 ms counts as no live viewer, so a name left at this path may go.
  QLocalServer::removeServer(channelPath);
  return server_.listen(channelPath);
}

void HelpChannelServer::Accept() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    auto* buffer = new std::string;
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // The buffer outlives single readyRead calls, as a message may arrive in pieces; it is freed
    // with its socket.
    connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
      QByteArray data = socket->readAll();
      buffer->append(data.constData(), size_t(data.size()));
      if (buffer->size() > kMaxHelpMessageBytes) {
        socket->abort();
        return;
      }
      if (!IsCompleteHelpMessage(*buffer)) return;
      HelpRequest request;
      bool ok = DecodeHelpMessage(*buffer, request);
      buffer->clear();
      if (!ok) {
        socket->abort();
        return;
      }
      // Directly connected slots finish inside this emit, so the reply follows their work.
      emit requestReceived(request);
      socket->write(kHelpReplyOk);
      socket->flush();
      socket->disconnectFromServer();
    });
  }
}

}  // namespace zelp
