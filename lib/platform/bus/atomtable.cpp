// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/atomtable.h"

#include "platform/asciicase.h"

namespace zelp {

// Hands out 16-bit numbers for names and turns them back into names. Number grows the vector and
// the map in step: a name's position in the vector plus kFirst is the number the map holds under
// its upper-cased key.
std::string AtomTable::Key(std::string_view name) { return ToUpperAscii(name); }

uint16_t AtomTable::Number(std::string_view name) {
  if (name.empty() || name.size() > kMaxNameLength) return 0;
  std::string key = Key(name);
  if (auto found = numbers_.find(key); found != numbers_.end()) return found->second;
  // There is room for 0x10000 - 0xC000 = 16384 names; one more would wrap to number 0 in the cast
  // below. Known names are looked up before this, so a full table still finds them.
  if (names_.size() >= 0x10000u - kFirst) return 0;
  auto number = static_cast<uint16_t>(kFirst + names_.size());
  names_.emplace_back(name);
  numbers_.emplace(std::move(key), number);
  return number;
}

uint16_t AtomTable::Find(std::string_view name) const {
  if (name.empty() || name.size() > kMaxNameLength) return 0;
  auto found = numbers_.find(Key(name));
  return found == numbers_.end() ? 0 : found->second;
}

std::string AtomTable::Name(uint16_t number) const {
  if (number < kFirst || std::size_t(number - kFirst) >= names_.size()) return {};
  return names_[number - kFirst];
}

}  // namespace zelp
