// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Freedesktop entries: where they go and how their Exec= lines are quoted.
#include "platform/progman/desktopentry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace zelp {
namespace {

// A variable that is unset, empty or not an absolute path is passed over for HOME plus the
// fallback. With HOME unset as well, the result is the bare fallback, such as /.config.
std::string XdgHome(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value && *value == '/') return value;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + fallback;
}

}  // namespace

std::string XdgDataHome() { return XdgHome("XDG_DATA_HOME", "/.local/share"); }
std::string XdgConfigHome() { return XdgHome("XDG_CONFIG_HOME", "/.config"); }

std::string QuoteExecArgument(std::string_view argument) {
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  // An empty argument takes the quoted way too and comes out as "", since as plain text it would
  // vanish from the line.
  if (!argument.empty() && argument.find_first_of(kReserved) == std::string_view::npos) {
    std::string plain;
    for (char c : argument) plain += c == '%' ? std::string("%%") : std::string(1, c);
    return plain;
  }
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  quoted += '"';
  // The second escape runs over the finished quoted text: $ became \$ above and becomes \\$ here,
  // and one backslash ends as four.
  std::string escaped;
  for (char c : quoted) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return escaped;
}

bool MakeHostDirectories(const std::string& path) {
  // Starting at 1 keeps the leading slash from giving an empty part: /a/b is tried as /a, then
  // /a/b.
  for (size_t at = 1; at <= path.size(); ++at) {
    if (at == path.size() || path[at] == '/') {
      std::string part = path.substr(0, at);
      struct stat st;
      if (stat(part.c_str(), &st) != 0 && mkdir(part.c_str(), 0700) != 0) return false;
    }
  }
  return true;
}

}  // namespace zelp
