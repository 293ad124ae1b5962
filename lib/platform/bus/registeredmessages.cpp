// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/registeredmessages.h"

#include <mutex>

#include "platform/bus/atomtable.h"

namespace zelp {
namespace {

// Numbers registered messages from a process-wide, mutex-guarded name table and translates between
// those numbers and bus text. Text of digits alone is read as a private number and anything else
// as a name, so registration refuses all-digit names to keep the two apart.
constexpr unsigned kFirstRegistered = AtomTable::kFirst;

struct MessageTable {
  std::mutex mutex;
  AtomTable names;
};

MessageTable& Table() {
  static MessageTable table;
  return table;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

unsigned RegisterWindowMessage(const char* name) {
  if (name == nullptr || AllDigits(name)) return 0;
  MessageTable& table = Table();
  std::lock_guard lock(table.mutex);
  return table.names.Number(name);
}

std::string GetRegisteredMessageName(unsigned message) {
  // The range is checked before the cast to 16 bits, which would otherwise turn 0x1C000 into
  // 0xC000, another message's number.
  if (message < kFirstRegistered || message > 0xFFFF) return {};
  MessageTable& table = Table();
  std::lock_guard lock(table.mutex);
  return table.names.Name(static_cast<uint16_t>(message));
}

std::optional<std::string> MessageToBusText(unsigned message) {
  if (message < kFirstRegistered) return std::to_string(message);
  std::string name = GetRegisteredMessageName(message);
  if (name.empty()) return std::nullopt;
  return name;
}

std::optional<unsigned> MessageFromBusText(std::string_view text) {
  if (AllDigits(text)) {
    // Five digits cover every private number, and the limit keeps std::stoul from throwing on a
    // long run of digits. Leading zeros count towards it: "05121" gives 5121, "005121" nothing.
    if (text.size() > 5) return std::nullopt;
    unsigned number = std::stoul(std::string(text));
    if (number >= kFirstRegistered) return std::nullopt;
    return number;
  }
  MessageTable& table = Table();
  std::lock_guard lock(table.mutex);
  uint16_t number = table.names.Find(text);
  if (number == 0) return std::nullopt;
  return number;
}

}  // namespace zelp
