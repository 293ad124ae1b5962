// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/desktop/iconresource.h"

#include <string>
#include <vector>

#include "platform/desktop/resourcename.h"

namespace zelp {
namespace {

// Keeps a process-wide list of icons by name: registering a name already in it replaces that
// entry's icon, and lookup uses the same name comparison.
struct IconEntry {
  std::string name;
  QIcon icon;
};

// Built on first call, so registering from another file's static initialiser is possible.
std::vector<IconEntry>& Icons() {
  static std::vector<IconEntry> icons;
  return icons;
}

}  // namespace

void RegisterIconResource(std::string_view name, const QIcon& icon) {
  for (IconEntry& entry : Icons())
    if (SameResourceName(entry.name, name)) {
      entry.icon = icon;
      return;
    }
  Icons().push_back({std::string(name), icon});
}

QIcon FindIconResource(std::string_view name) {
  for (const IconEntry& entry : Icons())
    if (SameResourceName(entry.name, name)) return entry.icon;
  return {};
}

}  // namespace zelp
