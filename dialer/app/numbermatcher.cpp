// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/numbermatcher.h"

#include "dialer/app/callername.h"
#include "dialer/app/numbercomparison.h"

namespace zelp {

// Numbers that agree share their last seven digits, or are the same when shorter.
std::string NumberMatcher::KeyOf(const std::string& digits) {
  return digits.size() <= kDigitsThatIdentifyANumber
             ? digits
             : digits.substr(digits.size() - kDigitsThatIdentifyANumber);
}

void NumberMatcher::Add(std::string_view number) {
  const std::string digits = DigitsOf(number);
  if (digits.empty()) return;
  byLastDigits_[KeyOf(digits)].emplace_back(number);
}

bool NumberMatcher::Contains(std::string_view number) const {
  const std::string digits = DigitsOf(number);
  if (digits.empty()) return false;
  const auto found = byLastDigits_.find(KeyOf(digits));
  if (found == byLastDigits_.end()) return false;
  for (const std::string& candidate : found->second)
    if (comparison_.Agree(candidate, number)) return true;
  return false;
}

}  // namespace zelp
