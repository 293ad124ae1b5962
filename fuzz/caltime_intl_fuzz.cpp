// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The [intl] values of WIN.INI as the formatter takes them: arbitrary designators, separators,
// clock flags and date pictures read into the settings, then every directive that uses them.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "caltime/format.h"
#include "caltime/intlsettings.h"
#include "caltime/timestrings.h"
#include "fuzz/fuzzroot.h"
#include "platform/profile.h"

namespace {

constexpr const char* kKeys[] = {"iTime",      "s1159",     "s2359", "sTime", "iTLZero",
                                 "sShortDate", "sLongDate", "iDate", "sDate"};

// Each directive also runs alone, so that a failure in one is not hidden by the output of those
// before it filling a small buffer.
constexpr const char* kPatterns[] = {
    "%D", "%lD", "%T", "%lT", "%p", "%lp", "%D %T %lD %lT %p", "%lW, %lM %d, %ly %Z %J"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zelp::fuzz::FuzzRoot();
  static zelp::TimeStringsReference program;  // held for the run, as the program holds it
  FuzzedDataProvider in(data, size);
  // The root lasts for the whole process, so the section is emptied first; otherwise keys from an
  // earlier input would leak into this one.
  zelp::WriteProfileString("intl", nullptr, nullptr);
  for (const char* key : kKeys) {
    // A skipped key stays absent, which also tests the settings with values missing.
    if (!in.ConsumeBool()) continue;
    std::string value = in.ConsumeRandomLengthString(60);
    zelp::WriteProfileString("intl", key, value.c_str());
  }
  zelp::ReadIntlSettings();
  const zelp::IntlSettings& s = zelp::CurrentIntlSettings();
  if (s.morning.size() > zelp::kDesignatorRoom || s.afternoon.size() > zelp::kDesignatorRoom ||
      s.shortTime.size() > zelp::kTimePatternRoom || s.longTime.size() > zelp::kTimePatternRoom ||
      s.shortDate.size() > zelp::kShortDatePatternRoom ||
      s.longDate.size() > zelp::kLongDatePatternRoom)
    std::abort();

  // Days stop at 28, so every month and year drawn gives a real date.
  zelp::AbsTime time(in.ConsumeIntegralInRange(0, 59), in.ConsumeIntegralInRange(0, 59),
                     in.ConsumeIntegralInRange(0, 23), in.ConsumeIntegralInRange(1, 28),
                     in.ConsumeIntegralInRange(1, 12), in.ConsumeIntegralInRange(1900, 2100));
  const uint16_t outSize = in.ConsumeIntegralInRange<uint16_t>(1, 128);
  for (const char* pattern : kPatterns) {
    // Two bytes more than the largest outSize, so the guard byte at out[outSize] is inside the
    // array even at 128.
    char out[130];
    std::memset(out, 0x7f, sizeof out);
    int n = zelp::Format(time, out, outSize, pattern);
    // The length excludes the NUL, so it must stay below outSize: with outSize 1 only an empty
    // result passes.
    if (out[outSize] != '\x7f' || n < 0 || n >= outSize || std::strlen(out) != size_t(n))
      std::abort();
  }
  return 0;
}
