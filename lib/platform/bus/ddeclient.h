// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The client end of a DDE conversation on the session bus (zelpdde, the installer's Program
// Manager conversation). Every call blocks the caller until the server answers but keeps
// serving the caller's event queue meanwhile; an execute is answered only when the server has
// acted, so a dial that opens the Dial dialog returns when that dialog has closed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelp {

// What went wrong with a call, for a message or an exit code.
enum class DdeClientError {
  kNone,
  kNoBus,           // the session bus cannot be reached
  kNoServer,        // no program serves the application
  kRefused,         // the server did not acknowledge the initiate (busy or unknown topic)
  kNoConversation,  // an execute or terminate without (or after losing) the conversation
  kNegative,        // a command handed over was acknowledged negatively at once (refused)
  kFailed,          // anything else: time-out, a refused request, a malformed reply
};

class DdeClient {
 public:
  static constexpr int kNoTimeout = -1;  // wait as long as the server takes

  DdeClient() = default;
  ~DdeClient();  // terminates a conversation still open
  DdeClient(const DdeClient&) = delete;
  DdeClient& operator=(const DdeClient&) = delete;

  // WM_DDE_INITIATE to the program serving application; true once acknowledged.
  bool Initiate(const std::string& application, const std::string& topic, int timeoutMs = 5000);
  // The acknowledgement status word (32768 positive, 0 negative); nothing on failure.
  std::optional<unsigned> Execute(const std::string& command, int timeoutMs = kNoTimeout);
  bool Terminate(int timeoutMs = 5000);
  // Sends each command and ends the conversation without waiting for the acknowledgements
  // (which a dial that opens the Dial dialog sends only once it has closed), so that another
  // client may talk to the server meanwhile. True once the server has taken the commands: it
  // answers in order, so a command it refuses has been answered before the terminate is, and
  // HandOver is false for it (kNegative).
  bool HandOver(const std::vector<std::string>& commands, int timeoutMs = 5000);

  bool InConversation() const { return !service_.empty(); }
  DdeClientError LastError() const { return error_; }
  // The last failure in words for the user; "" after a success.
  const std::string& LastErrorText() const { return errorText_; }

 private:
  bool Fail(DdeClientError error, std::string text);
  std::string service_;
  std::string application_;
  DdeClientError error_ = DdeClientError::kNone;
  std::string errorText_;
};

}  // namespace zelp
