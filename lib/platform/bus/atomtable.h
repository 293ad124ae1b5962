// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A process's table of names numbered 0xC000-0xFFFF, the way Windows numbers string atoms and
// registered messages: a name gets the next free number on first use and keeps it for the
// table's life; names compare without regard to (ASCII) case. Not thread-safe: the owner locks.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zelp {

class AtomTable {
 public:
  static constexpr uint16_t kFirst = 0xC000;
  static constexpr std::size_t kMaxNameLength = 255;

  // The name's number, numbering it when new; 0 for "", a name over 255 characters or a full
  // table.
  uint16_t Number(std::string_view name);
  // The name's number or 0, numbering nothing.
  uint16_t Find(std::string_view name) const;
  // The name as first spelt, "" for a number the table never gave.
  std::string Name(uint16_t number) const;

 private:
  static std::string Key(std::string_view name);

  std::map<std::string, uint16_t> numbers_;  // by upper-case name
  std::vector<std::string> names_;           // by number - kFirst
};

}  // namespace zelp
