// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/callername.h"

#include <cctype>

#include "dialer/app/numbercomparison.h"

namespace zelp {

// Compares phone numbers by their digits alone and looks up a caller's name, the lookup leaving
// the comparison to the object it is given.
std::string DigitsOf(std::string_view number) {
  std::string digits;
  for (char c : number)
    if (std::isdigit(static_cast<unsigned char>(c))) digits += c;
  return digits;
}

bool NumbersAgree(std::string_view a, std::string_view b) {
  const std::string x = DigitsOf(a), y = DigitsOf(b);
  // Texts without digits agree with nothing, not even with each other.
  if (x.empty() || y.empty()) return false;
  if (x == y) return true;
  const std::string& shorter = x.size() < y.size() ? x : y;
  const std::string& longer = x.size() < y.size() ? y : x;
  // "555-0123" has 7 digits and "+1 212 555 0123" has 11: the longer is compared from position 4,
  // where "5550123" matches. With 6 digits or fewer only the equality above counts.
  return shorter.size() >= kDigitsThatIdentifyANumber &&
         longer.compare(longer.size() - shorter.size(), shorter.size(), shorter) == 0;
}

std::string NameForNumber(const std::vector<PhoneListEntry>& entries, std::string_view number,
                          const NumberComparison& comparison) {
  for (const PhoneListEntry& entry : entries)
    if (comparison.Agree(entry.number.View(), number)) return std::string(entry.name.View());
  return "";
}

}  // namespace zelp
