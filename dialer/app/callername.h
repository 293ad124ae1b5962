// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Naming a caller from the phone list: numbers are compared as numbers (NumberComparison, with
// the user's country), and where they cannot be read as such by their digits only: two agree
// when they are the same or when the last seven or more digits agree (all of the shorter one's),
// so a country or area code in front does not hide a known number. The first entry that agrees
// wins; without one the modem's own name for the caller stands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialer/app/phonelistfile.h"

namespace zelp {

constexpr size_t kDigitsThatIdentifyANumber = 7;

std::string DigitsOf(std::string_view number);
bool NumbersAgree(std::string_view a, std::string_view b);
// The entry's name for the number, or "" when none agrees.
class NumberComparison;
std::string NameForNumber(const std::vector<PhoneListEntry>& entries, std::string_view number,
                          const NumberComparison& comparison);

}  // namespace zelp
