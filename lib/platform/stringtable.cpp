// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's string table: the registered tables merged by id, later ones overriding.
#include "platform/stringtable.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace zelp {
namespace {

std::mutex gMutex;
std::unordered_map<uint16_t, std::string_view> gStrings;

}  // namespace

void RegisterStringTable(std::span<const StringResource> table) {
  std::lock_guard lock(gMutex);
  // The map keeps views, not copies, so the bytes behind each text must outlive it.
  for (const StringResource& entry : table) gStrings[entry.id] = entry.text;
}

int LoadString(unsigned id, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  buffer[0] = '\0';
  // Tested before the cast to uint16_t, where 0x10001 would wrap to 1 and find another string.
  if (id > 0xFFFF) return 0;
  std::lock_guard lock(gMutex);
  auto it = gStrings.find(uint16_t(id));
  if (it == gStrings.end()) return 0;
  // A 5-character text in a buffer of 4 gives 3 and the NUL.
  size_t n = std::min(it->second.size(), size_t(size - 1));
  memcpy(buffer, it->second.data(), n);
  buffer[n] = '\0';
  return int(n);
}

}  // namespace zelp
