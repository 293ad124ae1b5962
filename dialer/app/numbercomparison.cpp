// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/numbercomparison.h"

#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <charconv>

#include "dialer/app/callername.h"

namespace zelp {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// Longer input is no phone number; the library's own limit is far above this.
constexpr size_t kLongestNumber = 250;

bool Read(std::string_view text, const std::string& region, PhoneNumber& number) {
  if (text.empty() || text.size() > kLongestNumber) return false;
  return PhoneNumberUtil::GetInstance()->Parse(std::string(text), region, &number) ==
         PhoneNumberUtil::NO_PARSING_ERROR;
}

}  // namespace

NumberComparison::NumberComparison(std::string_view countryCode) {
  int code = 0;
  const auto [end, error] =
      std::from_chars(countryCode.data(), countryCode.data() + countryCode.size(), code);
  if (error != std::errc() || end != countryCode.data() + countryCode.size() || code <= 0) return;
  std::string region;
  PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(code, &region);
  if (region != "ZZ") region_ = region;
}

bool NumberComparison::Agree(std::string_view a, std::string_view b) const {
  PhoneNumber first, second;
  if (region_.empty() || !Read(a, region_, first) || !Read(b, region_, second))
    return NumbersAgree(a, b);
  switch (PhoneNumberUtil::GetInstance()->IsNumberMatch(first, second)) {
    case PhoneNumberUtil::EXACT_MATCH:
    case PhoneNumberUtil::NSN_MATCH: return true;
    case PhoneNumberUtil::SHORT_NSN_MATCH: {
      // A local number without its area code: as the digits' rule, seven digits or more.
      const uint64_t shorter = std::min(first.national_number(), second.national_number());
      return std::to_string(shorter).size() >= kDigitsThatIdentifyANumber;
    }
    default: return false;
  }
}

}  // namespace zelp
