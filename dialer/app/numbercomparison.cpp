// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialer/app/numbercomparison.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <charconv>

#include "dialer/app/callername.h"
#include "dialer/app/phonenumberlibrary.h"
#include "foundation/directorypaths.h"
#include "platform/library.h"

namespace zelp {
namespace {

struct PhoneLibrary {
  PhoneRegionForCodeEntry regionForCode = nullptr;
  PhoneNumbersCompareEntry compare = nullptr;
};

// The plugin's host path beside the program's own file: where a program that names another
// program file for itself (OverrideModuleFileName) was built with it.
std::string BesideOwnFile() {
  char path[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return std::string();
  std::string host(path, size_t(n));
  const size_t cut = host.find_last_of('/');
  return cut == std::string::npos ? std::string() : host.substr(0, cut + 1) + kPhoneLibraryName;
}

PhoneLibrary Load() {
  PhoneLibrary library;
  LibraryModule* module = nullptr;
  const std::string path = FindProgramLibrary(kPhoneLibraryName);
  void* regionForCode = path.empty() ? nullptr
                                     : LoadLibraryEntry(path, kPhoneRegionForCodeName, module);
  if (regionForCode) {
    library.regionForCode = reinterpret_cast<PhoneRegionForCodeEntry>(regionForCode);
    library.compare = reinterpret_cast<PhoneNumbersCompareEntry>(
        GetProcAddress(module, kPhoneNumbersCompareName));
  } else if (const std::string host = BesideOwnFile(); !host.empty()) {
    // Kept for the life of the process, as the module above.
    if (void* handle = dlopen(host.c_str(), RTLD_NOW | RTLD_LOCAL)) {
      library.regionForCode =
          reinterpret_cast<PhoneRegionForCodeEntry>(dlsym(handle, kPhoneRegionForCodeName));
      library.compare =
          reinterpret_cast<PhoneNumbersCompareEntry>(dlsym(handle, kPhoneNumbersCompareName));
    }
  }
  if (!library.regionForCode || !library.compare) return PhoneLibrary();
  return library;
}

// Loaded once, by the first comparison of any thread; never freed (protobuf's descriptors,
// registered at its load, would be left pointing into code that went).
const PhoneLibrary& Library() {
  static const PhoneLibrary library = Load();
  return library;
}

}  // namespace

NumberComparison::NumberComparison(std::string_view countryCode) {
  int code = 0;
  const auto [end, error] =
      std::from_chars(countryCode.data(), countryCode.data() + countryCode.size(), code);
  if (error != std::errc() || end != countryCode.data() + countryCode.size() || code <= 0) return;
  const PhoneLibrary& library = Library();
  char region[8];
  if (library.regionForCode && library.regionForCode(code, region, sizeof region)) region_ = region;
}

bool NumberComparison::Agree(std::string_view a, std::string_view b) const {
  if (region_.empty()) return NumbersAgree(a, b);
  size_t shorterDigits = 0;
  switch (
      Library().compare(a.data(), a.size(), b.data(), b.size(), region_.c_str(), &shorterDigits)) {
    case kPhoneNumberUnread: return NumbersAgree(a, b);
    case kPhoneNumbersSame: return true;
    // A local number without its area code: as the digits' rule, seven digits or more.
    case kPhoneNumbersShortSame: return shorterDigits >= kDigitsThatIdentifyANumber;
    default: return false;
  }
}

}  // namespace zelp
