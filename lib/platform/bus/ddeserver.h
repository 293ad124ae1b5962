// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A DDE server on the session bus: owns org.zelp.dde.APP and answers org.zelp.dde.Server at
// /org/zelp/dde for one application and topic, one conversation at a time. The conversation's
// client is the caller's unique bus name; it ends on Terminate or when that connection goes.
// An execute is handed to the window through the event queue (never run inside the bus
// dispatch), and its reply goes out when the window acknowledges, however much later.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace zelp {

// Pending executes beyond this many are refused with kDdeErrorBusy instead of queued, so a
// client that floods the server cannot grow its memory.
constexpr std::size_t kDdeMaxPendingExecutes = 64;
constexpr const char* kDdeErrorBusy = "org.zelp.dde.Error.Busy";

// The window's answer to one execute. Acknowledge once; an acknowledgement dropped without an
// answer goes out negative, so no client waits for ever.
class DdeAcknowledgement {
 public:
  struct Pending;
  explicit DdeAcknowledgement(std::shared_ptr<Pending> pending) : pending_(std::move(pending)) {}
  void Acknowledge(unsigned status) const;

 private:
  std::shared_ptr<Pending> pending_;
};

using DdeExecuteHandler = std::function<void(const std::string& command, DdeAcknowledgement ack)>;

class DdeServer {
 public:
  // application and topic are matched without regard to case; an empty one matches nothing.
  DdeServer(std::string application, std::string topic, DdeExecuteHandler onExecute);
  ~DdeServer();
  DdeServer(const DdeServer&) = delete;
  DdeServer& operator=(const DdeServer&) = delete;

  // Exports the object and takes the bus name. False, with the reason in *error, without a bus
  // or when another program serves the application already.
  bool Start(std::string* error = nullptr);
  void Stop();

  bool InConversation() const;
  // The client's unique bus name, "" without a conversation.
  std::string Client() const;

 private:
  class Endpoint;
  Endpoint* endpoint_;  // a QObject, deleted from the event queue: a handler may stop the server
  bool started_ = false;
};

}  // namespace zelp
