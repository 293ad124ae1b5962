// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dial-string rules on arbitrary numbers and settings, given directly and read from a damaged
// settings file: composing, stripping the own area code and turning letters into digits. Of a
// number, only dial characters ever reach the modem, and only within its longest dial string.
#include <fuzzer/FuzzedDataProvider.h>

#include <cctype>
#include <cstdlib>
#include <string>

#include "dialer/modem/dialstring.h"
#include "dialer/modem/modemsettings.h"
#include "fuzz/fuzzroot.h"
#include "platform/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file =
      (zelp::fuzz::FuzzRoot(), zelp::ResolveProfilePath("ZELPDIAL.INI"));
  FuzzedDataProvider in(data, size);
  zelp::DialStringSettings settings;
  settings.prefix = zelp::MString(in.ConsumeRandomLengthString(20));
  settings.longDistance = zelp::MString(in.ConsumeRandomLengthString(20));
  settings.international = zelp::MString(in.ConsumeRandomLengthString(20));
  settings.areaCode = zelp::MString(in.ConsumeRandomLengthString(20));
  settings.suffix = zelp::MString(in.ConsumeRandomLengthString(20));
  settings.enableDialAlpha = in.ConsumeBool();
  settings.ownCountryCode = in.ConsumeRandomLengthString(4);
  const zelp::MString number(in.ConsumeRandomLengthString(120));
  const std::string ini = in.ConsumeRemainingBytesAsString();

  zelp::ComposeDialString(settings, number);
  // Without settings of the user's own in it, the dial string is the number's alone.
  zelp::DialStringSettings bare;
  bare.international = "";
  bare.areaCode = settings.areaCode;
  bare.enableDialAlpha = settings.enableDialAlpha;
  bare.ownCountryCode = settings.ownCountryCode;
  const zelp::DialComposition composed = zelp::ComposeDial(bare, number);
  if (composed.refused && !(composed.shown.IsEmpty() && composed.modem.IsEmpty()))
    std::abort();  // refused and composed at once
  if (composed.modem.View().find_first_not_of("0123456789*#ABCD,W@!") != std::string_view::npos)
    std::abort();
  if (composed.modem.GetLength() > zelp::kLongestModemDialString) std::abort();
  zelp::StripOwnAreaCode(number, settings.areaCode);
  zelp::MString letters = number;
  zelp::ConvertLettersToDigits(letters);
  if (letters.GetLength() != number.GetLength()) std::abort();
  for (char c : letters.View())
    if (std::isalpha(static_cast<unsigned char>(c)) && c != 'Q' && c != 'q' && c != 'Z' && c != 'z')
      std::abort();

  zelp::fuzz::WriteBytes(file, ini);
  zelp::MString fileName("ZELPDIAL.INI");
  const zelp::ModemSettings read = zelp::ReadModemSettings(fileName);
  zelp::ComposeDialString(read.dialing, number);
  read.DialTimeoutSeconds();
  read.RedialPauseSeconds();
  read.RedialMaximumCount();
  read.BaudRate();
  return 0;
}
