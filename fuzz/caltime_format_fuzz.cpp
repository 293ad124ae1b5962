// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Format on arbitrary patterns, buffer sizes and times (made by the constructor, and raw fields as
// a caller could leave them), and the date-picture converter on arbitrary pictures and rooms.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "caltime/format.h"
#include "caltime/intlsettings.h"
#include "caltime/timestrings.h"
#include "fuzz/fuzzroot.h"

namespace {

void RunFormat(const zelp::AbsTime& time, uint16_t size, const std::string& pattern) {
  std::vector<char> out(size + 1u, '\x7f');
  int n = zelp::Format(time, out.data(), size, pattern.c_str());
  if (out[size] != '\x7f') std::abort();  // wrote past the buffer
  if (size == 0) return;
  if (n < 0 || n >= size || out[static_cast<size_t>(n)] != '\0' ||
      std::strlen(out.data()) != static_cast<size_t>(n))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zelp::fuzz::FuzzRoot();  // WIN.INI, read for the [intl] settings, lives in the fuzz root
  static zelp::TimeStringsReference program;  // held for the run, as the program holds it
  FuzzedDataProvider in(data, size);
  const uint16_t outSize = in.ConsumeIntegralInRange<uint16_t>(0, 300);
  const size_t room = in.ConsumeIntegralInRange<size_t>(0, 64);
  zelp::AbsTime made(in.ConsumeIntegralInRange(-2, 61), in.ConsumeIntegralInRange(-2, 61),
                     in.ConsumeIntegralInRange(-2, 25), in.ConsumeIntegralInRange(-2, 32),
                     in.ConsumeIntegralInRange(-2, 13), in.ConsumeIntegralInRange(-1, 10000),
                     in.ConsumeIntegralInRange(-14, 12), in.ConsumeIntegralInRange(0, 1));
  zelp::AbsTime raw(0, 0, 0, 1, 1, 1994);
  raw.second = in.ConsumeIntegral<int8_t>();
  raw.minute = in.ConsumeIntegral<int8_t>();
  raw.hour = in.ConsumeIntegral<int8_t>();
  raw.day = in.ConsumeIntegral<int16_t>();
  raw.month = in.ConsumeIntegral<int8_t>();
  raw.year = in.ConsumeIntegral<int16_t>();
  raw.zone = in.ConsumeIntegral<int8_t>();
  raw.dst = in.ConsumeIntegral<int8_t>();
  const std::string picture = in.ConsumeRandomLengthString(64);
  const std::string pattern = in.ConsumeRemainingBytesAsString();

  RunFormat(made, outSize, pattern);
  RunFormat(raw, outSize, pattern);
  std::string converted = zelp::ConvertDatePicture(picture, room);
  if (converted.size() > room) std::abort();
  RunFormat(made, outSize, converted);
  return 0;
}
