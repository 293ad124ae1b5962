// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ContactsFromVCards on arbitrary text: every contact it returns has numbers, none empty, and no
// name or number holds a line break (a phone list entry is one line).
#include <cstdlib>
#include <string_view>

#include "dialer/app/vcardcontacts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const zelp::Contact& contact : zelp::ContactsFromVCards(text)) {
    if (contact.numbers.empty()) std::abort();
    if (contact.name.find_first_of("\r\n") != std::string::npos) std::abort();
    for (const zelp::ContactNumber& number : contact.numbers)
      if (number.number.empty() || number.number.find_first_of("\r\n") != std::string::npos)
        std::abort();
  }
  return 0;
}
