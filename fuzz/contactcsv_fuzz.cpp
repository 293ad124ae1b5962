// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// ContactsFromCsv on arbitrary text: the contacts it finds are one line each, and written back
// by CsvOf (one entry per number) they read again as the same names and numbers.
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "dialer/app/csvcontacts.h"
#include "dialer/app/phonelistfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<zelp::Contact> contacts;
  std::string error;
  if (!zelp::ContactsFromCsv(text, contacts, error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::vector<zelp::PhoneListEntry> entries;
  for (const zelp::Contact& contact : contacts) {
    if (contact.numbers.empty()) std::abort();
    if (contact.name.find_first_of("\r\n") != std::string::npos) std::abort();
    for (const zelp::ContactNumber& number : contact.numbers) {
      if (number.number.empty()) std::abort();
      // A number holding Google's ":::" reads back as two; a NUL ends an MString.
      if (number.number.find(":::") != std::string::npos ||
          (contact.name + number.number).find('\0') != std::string::npos)
        continue;
      entries.push_back({zelp::MString(contact.name), zelp::MString(number.number)});
    }
  }
  std::vector<zelp::Contact> back;
  if (!zelp::ContactsFromCsv(zelp::CsvOf(entries), back, error)) std::abort();
  if (back.size() != entries.size()) std::abort();
  for (size_t i = 0; i < back.size(); ++i) {
    if (back[i].name != entries[i].name.View()) std::abort();
    if (back[i].numbers.size() != 1 || back[i].numbers[0].number != entries[i].number.View())
      std::abort();
  }
  return 0;
}
