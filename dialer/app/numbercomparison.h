// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Whether two phone numbers are one number, compared as numbers by libphonenumber: each is
// read with the user's own country (the CountryCode setting) for a number written without its
// country code, so "+1 555 123 4567", "(555) 123-4567" and "15551234567" agree for a user in
// country 1. Where either cannot be read (no country known, letters, too short), the digits'
// rule of NumbersAgree decides, as it did before.
#pragma once

#include <string>
#include <string_view>

namespace zelp {

class NumberComparison {
 public:
  // countryCode: the user's calling code, digits only ("1", "49"); "" when unknown.
  explicit NumberComparison(std::string_view countryCode);

  bool Agree(std::string_view a, std::string_view b) const;

 private:
  std::string region_;  // the country's main region ("US" for 1), "" when none
};

}  // namespace zelp
