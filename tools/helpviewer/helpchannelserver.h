// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer's end of a help file's request channel (platform/help/helpchannel.h): listens on the
// file's socket, decodes each request, hands it on as a signal and answers "OK" once the request
// was acted on. Malformed or oversized messages are dropped without an answer.
#pragma once

#include <QLocalServer>
#include <QObject>

#include "platform/help/helprequest.h"

namespace zelp {

class HelpChannelServer : public QObject {
  Q_OBJECT
 public:
  explicit HelpChannelServer(QObject* parent = nullptr);
  // Takes over a socket left behind by a viewer that is gone; false when a live viewer holds it.
  bool Listen(const QString& channelPath);

 signals:
  void requestReceived(const zelp::HelpRequest& request);

 private:
  void Accept();

  QLocalServer server_;
};

}  // namespace zelp
