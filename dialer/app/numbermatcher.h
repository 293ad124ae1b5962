// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// A set of phone numbers asked whether it holds a number, compared by a NumberComparison. The
// candidates are found through their last seven digits (numbers that agree share them, or are
// the same when shorter), so that ten thousand numbers are checked against ten thousand at once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelp {

class NumberComparison;

class NumberMatcher {
 public:
  // comparison must outlive the matcher.
  explicit NumberMatcher(const NumberComparison& comparison) : comparison_(comparison) {}
  void Add(std::string_view number);
  bool Contains(std::string_view number) const;
  // The bucket of a number's digits: numbers that agree share it.
  static std::string KeyOf(const std::string& digits);

 private:
  const NumberComparison& comparison_;
  std::unordered_map<std::string, std::vector<std::string>> byLastDigits_;  // numbers as given
};

}  // namespace zelp
