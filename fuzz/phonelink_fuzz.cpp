// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The telephone link reader on arbitrary text: a link is taken or refused with a reason, never
// both; what it takes holds only what may reach the modem, and the link written back from it
// reads as the same number.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialer/modem/phonelink.h"
#include "resources/zelpdial/modemstrings.h"

namespace {

void Check(bool holds, const char* what, std::string_view input) {
  if (holds) return;
  std::fprintf(stderr, "phone link [%.*s]: %s\n", static_cast<int>(input.size()), input.data(),
               what);
  std::abort();
}

bool OnlyOf(std::string_view text, std::string_view allowed) {
  return text.find_first_not_of(allowed) == std::string_view::npos;
}

// What a Hayes modem dials and never runs as a command: digits, "*", "#", the tones A-D, the
// pause ",", the waits "W" and "@", the flash "!".
constexpr std::string_view kDialable = "0123456789*#ABCD,W@!";

void CheckParse(const zelp::PhoneLinkParse& parse, std::string_view input) {
  Check(parse.link.has_value() != !parse.problem.empty(), "taken and refused at once", input);
  if (!parse.link) return;
  const zelp::PhoneLink& link = *parse.link;
  Check(!link.digits.empty(), "a link without a number", input);
  Check(OnlyOf(link.digits, kDialable) && OnlyOf(link.extension, kDialable) &&
            OnlyOf(link.marks, kDialable),
        "a character no keypad has reaches the dial text", input);
  Check(link.digits.size() + link.marks.size() <= zelp::kLongestLinkDialText &&
            link.extension.size() <= zelp::kLongestLinkDialText,
        "a number longer than a dial string", input);
  Check(link.marks.empty() || link.marks.front() == ',' || link.marks.front() == 'W',
        "marks that do not start with a pause or a wait", input);
  Check(!link.global || (OnlyOf(link.digits, "0123456789") && link.digits.front() != '0'),
        "a global number that is not a country code and digits", input);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (zelp::RegisterModemStrings(), true);
  (void)registered;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const zelp::PhoneLinkParse link = zelp::ParsePhoneLink(input);
  CheckParse(link, input);
  if (link.link) Check(zelp::LooksLikeUri(input), "a link that does not look like one", input);

  // The link written back in its plainest form reads as the same number.
  if (link.link && link.link->marks.empty() &&
      OnlyOf(link.link->digits + link.link->extension, "0123456789*#")) {
    std::string again = "tel:" + std::string(link.link->global ? "+" : "") + link.link->digits;
    if (!link.link->extension.empty()) again += ";ext=" + link.link->extension;
    const zelp::PhoneLinkParse back = zelp::ParsePhoneLink(again);
    Check(back.link && back.link->global == link.link->global &&
              back.link->digits == link.link->digits &&
              back.link->extension == link.link->extension,
          "the link written back reads as another number", input);
  }
  return 0;
}
