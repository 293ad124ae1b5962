// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helpchannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zelp {
namespace {

// A directory that exists, is no symlink, belongs to this user and lets nobody else in.
bool IsPrivateDirectory(const std::string& path) {
  struct stat st {};
  // lstat looks at the path itself, so a symlink to a directory fails S_ISDIR. The mask 077 covers
  // every group and other bit: mode 0700 passes, 0750 does not.
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
         (st.st_mode & 077) == 0;
}

// 64-bit FNV-1a: each byte is XORed in before the multiplication, which wraps modulo 2^64. Reading
// the text as unsigned char keeps bytes above 127 from being sign-extended into the high bits.
uint64_t Fnv1a64(const std::string& text) {
  uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Owns the descriptor, so every return path of SendHelpRequest closes it. Copying is deleted
// because two owners would close the same number twice. fd() is negative when socket() failed.
class Socket {
 public:
  Socket() : fd_(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Loops because send may accept only part of the data. MSG_NOSIGNAL makes a peer that has gone
// away an error return instead of a SIGPIPE, which would end the process by default.
bool SendAll(int fd, const std::string& data) {
  size_t at = 0;
  while (at < data.size()) {
    ssize_t n = ::send(fd, data.data() + at, data.size() - at, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += size_t(n);
  }
  return true;
}

bool ReceiveOk(int fd, int timeoutMs) {
  std::string reply;
  const std::string ok = kHelpReplyOk;
  while (reply.size() < ok.size()) {
    pollfd p{fd, POLLIN, 0};
    int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char buf[8];
    // Asks only for the bytes still lacking, so nothing past the reply is consumed and buf cannot
    // overflow: after "O" has come, the next call asks for 2.
    ssize_t n = ::recv(fd, buf, ok.size() - reply.size(), 0);
    if (n <= 0) return false;
    reply.append(buf, size_t(n));
  }
  return reply == ok;
}

}  // namespace

// realpath resolves links and "..", so different spellings of one existing file lead to the same
// socket name. A file that does not exist keeps its absolute path as written, or gets the working
// directory put in front.
std::string CanonicalHelpPath(const std::string& hostPath) {
  char resolved[PATH_MAX];
  if (::realpath(hostPath.c_str(), resolved)) return resolved;
  if (!hostPath.empty() && hostPath[0] == '/') return hostPath;
  char cwd[PATH_MAX];
  if (!::getcwd(cwd, sizeof cwd)) return hostPath;
  return std::string(cwd) + "/" + hostPath;
}

std::string HelpChannelDirectory() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    if (IsPrivateDirectory(runtime)) return runtime;
  }
  std::string fallback = "/tmp/zelphelp-" + std::to_string(::getuid());
  ::mkdir(fallback.c_str(), 0700);  // an existing one is checked like any other
  return IsPrivateDirectory(fallback) ? fallback : std::string();
}

std::string HelpChannelPath(const std::string& canonicalHelpPath) {
  std::string dir = HelpChannelDirectory();
  if (dir.empty()) return {};
  char name[40];
  // Zero padding fixes the length: 10 characters, 16 hex digits and 5 for ".sock" make 31, which
  // fits name with its terminating zero.
  std::snprintf(name, sizeof name, "/zelphelp-%016" PRIx64 ".sock", Fnv1a64(canonicalHelpPath));
  return dir + name;
}

HelpDelivery SendHelpRequest(const std::string& canonicalHelpPath, const HelpRequest& request,
                             int replyTimeoutMs) {
  std::string path = HelpChannelPath(canonicalHelpPath);
  sockaddr_un addr{};
  // The comparison is >= because sun_path must also hold the terminating zero that the memcpy
  // below copies.
  if (path.empty() || path.size() >= sizeof addr.sun_path) return HelpDelivery::NoViewer;
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  Socket s;
  if (s.fd() < 0) return HelpDelivery::Failed;
  if (::connect(s.fd(), reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // ENOENT means there is no socket file, ECONNREFUSED that one is there but nobody listens on
    // it. Both tell the caller that no viewer runs; other errors count as a failure.
    return errno == ENOENT || errno == ECONNREFUSED ? HelpDelivery::NoViewer : HelpDelivery::Failed;
  }
  if (!SendAll(s.fd(), EncodeHelpMessage(request))) return HelpDelivery::Failed;
  return ReceiveOk(s.fd(), replyTimeoutMs) ? HelpDelivery::Delivered : HelpDelivery::Failed;
}

}  // namespace zelp
