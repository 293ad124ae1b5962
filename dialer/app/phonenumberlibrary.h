// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The plugin ZELPPHONE.DLL: phone numbers read and compared by libphonenumber, which the dialer
// loads the first time it compares two numbers (NumberComparison), so that the library and
// the protobuf and absl code it brings are not loaded and set up at every start.
#pragma once

#include <cstddef>

namespace zelp {

// What PhoneNumbersCompare says of two numbers.
enum PhoneNumberMatch : int {
  kPhoneNumberUnread = -1,  // either cannot be read as a number of the region
  kPhoneNumbersDiffer = 0,
  kPhoneNumbersSame = 1,
  kPhoneNumbersShortSame = 2,  // one is the other without its area code; shorterDigits set
};

// Writes the main region of a calling code ("US" for 1) into region (size bytes with its NUL);
// returns false when the code has none or it does not fit.
using PhoneRegionForCodeEntry = bool (*)(int code, char* region, size_t size);
// a and b are aSize and bSize bytes, not NUL-terminated; region is NUL-terminated.
using PhoneNumbersCompareEntry = int (*)(const char* a, size_t aSize, const char* b, size_t bSize,
                                         const char* region, size_t* shorterDigits);

inline constexpr char kPhoneLibraryName[] = "ZELPPHONE.DLL";
inline constexpr char kPhoneRegionForCodeName[] = "ZELPPHONERegionForCode";
inline constexpr char kPhoneNumbersCompareName[] = "ZELPPHONENumbersCompare";

}  // namespace zelp
