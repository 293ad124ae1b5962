// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// CSV exports of address books (Google Contacts, Outlook, Thunderbird, and this dialer's own
// "Name,Phone"), read through the delimited-text reader: the first record is the header, whose
// column names say which fields hold the name and which the numbers; the separator is the one
// the header uses. Text arrives as UTF-8 (the file's character set is decoded before).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialer/app/contact.h"

namespace zelp {

struct PhoneListEntry;

// The contacts of the text, rows without a number left out; the reading stops once they hold
// more than kMostImportedNumbers numbers. False with why in error when the header names no
// column of numbers.
bool ContactsFromCsv(std::string_view text, std::vector<Contact>& contacts, std::string& error);
// "Name,Phone" and a line per entry, CR LF, fields quoted where they hold a comma, a quote or a
// line break.
std::string CsvOf(const std::vector<PhoneListEntry>& entries);

}  // namespace zelp
