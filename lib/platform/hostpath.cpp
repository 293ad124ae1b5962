// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/hostpath.h"

#include <cstdlib>
#include <string_view>

namespace zelp {

// Cuts PATH at each colon by shrinking a view from the front, and copies out the absolute entries,
// duplicates included.
std::vector<std::string> HostPathDirectories() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  // A PATH that is set but empty gives no directories, not the default.
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    size_t colon = rest.find(':');
    std::string_view dir = rest.substr(0, colon);
    if (!dir.empty() && dir.front() == '/') dirs.emplace_back(dir);
    // Without the npos test, npos + 1 would wrap to 0 and the last entry would repeat forever.
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return dirs;
}

}  // namespace zelp
