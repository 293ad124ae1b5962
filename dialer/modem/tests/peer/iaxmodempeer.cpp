// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/modem/tests/peer/iaxmodempeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace zelp::testing {
namespace {

// Runs a real iaxmodem as a child process for tests, with its configuration, log and device link
// in the caller's directory. The constructor sweeps strays from earlier runs, picks a port, writes
// the configuration, starts the program, records it and then polls until the device link leads to
// a character device. A failed start throws nothing itself: running_ stays false and problem_ says
// why, so the caller checks before use. Tests then follow the modem through its log file, which is
// read afresh at each look.
constexpr const char* kProgram = "/usr/bin/iaxmodem";
// stdbuf keeps the modem's log line by line in its file, so a test sees each line as it happens.
constexpr const char* kLineBuffered = "/usr/bin/stdbuf";
// iaxmodem names its configuration relative to this directory.
constexpr const char* kConfigDirectory = "/etc/iaxmodem";
constexpr auto kStartLimit = std::chrono::seconds(5);
constexpr auto kPollStep = std::chrono::milliseconds(20);

// A UDP port on the loopback interface that nothing uses right now.
int FreeLoopbackPort() {
  int fd = socket(AF_INET, SOCK_DGRAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port field is left at 0, which makes the kernel choose a free port; getsockname() then
  // reads back the number.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = -1;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  // Released before returning, because iaxmodem has to bind the port itself.
  close(fd);
  return port;
}

// The configuration's name as iaxmodem takes it: a path relative to its own directory.
std::string NameFromConfigDirectory(const std::string& config) {
  // Works on the text of the paths alone: "/tmp/x/iaxmodem.conf" becomes
  // "../../tmp/x/iaxmodem.conf". The result would be empty for a relative path, so callers pass an
  // absolute one.
  return std::filesystem::path(config).lexically_relative(kConfigDirectory).string();
}

}  // namespace

// Leaves why untouched when it returns true; otherwise why names the first program found missing.
bool IaxModemPeer::Available(std::string& why) {
  if (access(kProgram, X_OK) != 0) {
    why = "iaxmodem is not installed (scripts/setup installs the Debian package)";
    return false;
  }
  if (access(kLineBuffered, X_OK) != 0) {
    why = "stdbuf (coreutils) is missing";
    return false;
  }
  return true;
}

const char* IaxModemPeer::Program() { return kProgram; }

int IaxModemPeer::FreePort() { return FreeLoopbackPort(); }

IaxModemPeer::IaxModemPeer(const std::string& dir, const IaxModemOptions& options)
    : device_(dir + "/ttyIAX"), logPath_(dir + "/iaxmodem.log") {
  const std::string records = PeerPidDirectory(problem_);
  if (records.empty()) return;
  // Done before the new modem starts and is recorded, so the sweep cannot meet this object's own
  // process.
  SweepStrayPeers(records, kProgram);
  const int port = port_ = options.port > 0 ? options.port : FreeLoopbackPort();
  if (port < 0) {
    problem_ = "no free loopback UDP port";
    return;
  }
  const std::string config = std::filesystem::absolute(dir + "/iaxmodem.conf").string();
  {
    // The inner scope closes the stream, so the configuration is complete on disk before the
    // program reads it.
    std::ofstream out(config);
    out << "device " << device_ << "\nport " << port << "\nrefresh 0\nserver 127.0.0.1";
    // Continues the server line, which is why the text before it ends without a line break.
    if (options.serverPort > 0) out << ":" << options.serverPort;
    out << "\npeername " << options.peerName << "\nsecret zelptest\ncodec slinear\n";
    if (!options.cidName.empty()) out << "cidname " << options.cidName << "\n";
    if (!options.cidNumber.empty()) out << "cidnumber " << options.cidNumber << "\n";
  }
  const std::string name = NameFromConfigDirectory(config);
  // stdbuf executes the program in its own place, so the process started here becomes iaxmodem
  // under the same process id.
  modem_ = std::make_unique<KeptProcess>(
      std::vector<std::string>{kLineBuffered, "-oL", "-eL", kProgram, name}, logPath_);
  if (!modem_->Started()) {
    problem_ = modem_->Problem();
    return;
  }
  // Recorded before the wait, so a test run that dies during the start still leaves a record for a
  // later sweep.
  Remember(records, name);
  const auto limit = std::chrono::steady_clock::now() + kStartLimit;
  while (std::chrono::steady_clock::now() < limit) {
    struct stat target {};
    // stat() follows the link, so a dangling link or a plain file at that path does not count as
    // ready.
    if (stat(device_.c_str(), &target) == 0 && S_ISCHR(target.st_mode)) {
      running_ = true;
      return;
    }
    if (modem_->Ended()) {
      problem_ = "iaxmodem ended at start: " + Log();
      return;
    }
    std::this_thread::sleep_for(kPollStep);
  }
  problem_ = "iaxmodem made no device link within 5 s: " + Log();
}

IaxModemPeer::~IaxModemPeer() {
  // The process object goes first and the record last, so an interruption between the two leaves a
  // record too many, not a process without one.
  modem_.reset();
  if (!pidFile_.empty()) std::remove(pidFile_.c_str());
}

void IaxModemPeer::Remember(const std::string& records, const std::string& config) {
  const std::optional<ProcessStamp> peer = RunningProcess(modem_->Pid());
  const std::optional<ProcessStamp> owner = RunningProcess(getpid());
  if (!peer || !owner) return;  // the modem ended already: the start's wait says so
  record_ = {*peer, *owner, config};
  pidFile_ = WritePeerRecord(records, record_);
}

std::string IaxModemPeer::Log() const {
  // A log that does not exist yet reads as empty text, so callers may look before the first line
  // is written.
  std::ifstream in(logPath_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IaxModemPeer::WaitForLog(const std::string& text, std::chrono::milliseconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (true) {
    // Searches the whole log, so a line written before the call counts too. The text is looked for
    // before the time is checked, which gives one look even with a limit of zero.
    if (Log().find(text) != std::string::npos) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(kPollStep);
  }
}

}  // namespace zelp::testing
