// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ZELPPHONE.DLL: a calling code's region and two numbers compared, through libphonenumber.
#include <phonenumbers/phonenumber.pb.h>
#include <phonenumbers/phonenumberutil.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "dialer/app/phonenumberlibrary.h"

namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// Longer input is no phone number; the library's own limit is far above this.
constexpr size_t kLongestNumber = 250;

// Parses text into number and tells whether the library accepted it; region supplies the calling
// code for text written without one. The caller may use number only after true.
bool Read(std::string_view text, const std::string& region, PhoneNumber& number) {
  if (text.empty() || text.size() > kLongestNumber) return false;
  return PhoneNumberUtil::GetInstance()->Parse(std::string(text), region, &number) ==
         PhoneNumberUtil::NO_PARSING_ERROR;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool ZELPPHONERegionForCode(int code,
                                                                              char* region,
                                                                              size_t size) {
  std::string found;
  PhoneNumberUtil::GetInstance()->GetRegionCodeForCountryCode(code, &found);
  // "ZZ" is the library's region for an unknown code. The size test leaves room for the NUL: "US"
  // needs 3 bytes, and with 2 the call returns false and region is untouched.
  if (found.empty() || found == "ZZ" || found.size() >= size) return false;
  std::memcpy(region, found.c_str(), found.size() + 1);
  return true;
}

extern "C" __attribute__((visibility("default"))) int ZELPPHONENumbersCompare(
    const char* a, size_t aSize, const char* b, size_t bSize, const char* region,
    size_t* shorterDigits) {
  const std::string home(region);
  PhoneNumber first, second;
  // The second number is not parsed when the first fails, and shorterDigits is then not written.
  if (home.empty() || !Read({a, aSize}, home, first) || !Read({b, bSize}, home, second))
    return zelp::kPhoneNumberUnread;
  switch (PhoneNumberUtil::GetInstance()->IsNumberMatch(first, second)) {
    case PhoneNumberUtil::EXACT_MATCH:
    case PhoneNumberUtil::NSN_MATCH: return zelp::kPhoneNumbersSame;
    case PhoneNumberUtil::SHORT_NSN_MATCH: {
      // In a short match one national number is the tail of the other, so the smaller value is the
      // shorter one: 2125550123 and 5550123 give 5550123, hence 7 digits.
      const uint64_t shorter = std::min(first.national_number(), second.national_number());
      *shorterDigits = std::to_string(shorter).size();
      return zelp::kPhoneNumbersShortSame;
    }
    default: return zelp::kPhoneNumbersDiffer;
  }
}
