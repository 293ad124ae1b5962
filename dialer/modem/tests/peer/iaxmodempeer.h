// A real Hayes interpreter for the modem layer's tests: Debian's iaxmodem (a software modem on a
// pty) started on a temporary configuration in its own session, ended by its process id. It
// needs no IAX server to answer AT commands; it listens on a loopback UDP port only. Every wait
// on it is bounded; Available() is false (with the reason) where the program is not installed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

namespace zelp::testing {

class IaxModemPeer {
 public:
  // Starts iaxmodem with its device link and log in dir; Running() tells whether the link came.
  explicit IaxModemPeer(const std::string& dir);
  ~IaxModemPeer();  // ends the modem and waits for it
  IaxModemPeer(const IaxModemPeer&) = delete;
  IaxModemPeer& operator=(const IaxModemPeer&) = delete;

  static bool Available(std::string& why);
  bool Running() const { return running_; }
  const std::string& Problem() const { return problem_; }
  const std::string& Device() const { return device_; }  // the link to the modem's pty

  // The modem's own log (its standard output), as written so far.
  std::string Log() const;
  // Waits until the log holds text; false when it does not within limit.
  bool WaitForLog(const std::string& text, std::chrono::milliseconds limit) const;

 private:
  std::string device_;
  std::string logPath_;
  std::string problem_;
  pid_t pid_ = -1;
  bool running_ = false;
};

}  // namespace zelp::testing
