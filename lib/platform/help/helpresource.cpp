// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/help/helpresource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace zelp {
namespace {

std::optional<std::string> RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

// "file:///a/b" and "file:b" name a path; any other scheme ("http:", "data:") none.
std::optional<std::string_view> PathOf(std::string_view reference) {
  if (reference.substr(0, 7) == "file://") return reference.substr(7);
  if (reference.substr(0, 5) == "file:") return reference.substr(5);
  size_t colon = reference.find(':');
  size_t slash = reference.find('/');
  // A colon counts as a scheme only ahead of the first slash: "data:x" is refused, while
  // "pics/a:b.bmp" stays a path.
  if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash))
    return std::nullopt;
  return reference;
}

}  // namespace

std::string HelpResourceDirectory(const std::string& helpFileHostPath) {
  size_t slash = helpFileHostPath.rfind('/');
  // For "/a.hlp" the slash is at 0 and one character is kept, giving "/" instead of an empty name.
  std::string dir = slash == std::string::npos ? "."
                                               : helpFileHostPath.substr(0, slash == 0 ? 1 : slash);
  return RealPath(dir).value_or(std::string());
}

std::optional<std::string> ReadHelpResource(const std::string& directory,
                                            std::string_view reference) {
  std::optional<std::string_view> path = PathOf(reference);
  if (directory.empty() || !path || path->empty() || path->find('\0') != std::string_view::npos)
    return std::nullopt;
  std::string joined = path->front() == '/' ? std::string(*path)
                                            : directory + "/" + std::string(*path);
  std::optional<std::string> real = RealPath(joined);
  // The closing slash stops "/x/help2/a" from matching the directory "/x/help". The root already
  // ends in one, and "//" would match no real path.
  std::string inside = directory == "/" ? directory : directory + "/";
  if (!real || real->compare(0, inside.size(), inside) != 0) return std::nullopt;

  // O_NONBLOCK so that a FIFO put there cannot hold the viewer; only a regular file is read.
  int fd = ::open(real->c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  std::optional<std::string> bytes;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && size_t(st.st_size) <= kMaxHelpResourceBytes) {
    std::string data;
    char buf[1 << 16];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0 &&
           data.size() + size_t(n) <= kMaxHelpResourceBytes) {
      data.append(buf, size_t(n));
    }
    if (n == 0) bytes = std::move(data);  // a file that grew past the cap while read is refused
  }
  ::close(fd);
  return bytes;
}

}  // namespace zelp
