// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// vCard files (2.1, 3.0 and 4.0) read and written through the address book library's EVCard:
// its parser unfolds lines, decodes QUOTED-PRINTABLE and CHARSET and splits the parameters; here
// the file is cut into its cards and each card's name (FN, else N, else ORG) and TEL numbers
// (text or a 4.0 tel: URI, its TYPE giving the kind) are taken. Every other property (a photo,
// an address) is left as it is read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialer/app/contact.h"

namespace zelp {

// The contacts of every BEGIN:VCARD ... END:VCARD in the UTF-8 text, in file order; a card
// without a number is left out; the reading stops once the contacts hold more than
// kMostImportedNumbers numbers. What the parser says of values that break the rules (an
// invalid escape, which it reads as written) never reaches stderr: *malformed counts it.
std::vector<Contact> ContactsFromVCards(std::string_view text, size_t* malformed = nullptr);
// One vCard 3.0 per entry: FN and N from the name, TEL from the number (TYPE from a kind
// the name ends in: "Ann (mobile)" is Ann's CELL number).
struct PhoneListEntry;
std::string VCardsOf(const std::vector<PhoneListEntry>& entries);
// "" when the parser's library is there (both calls above read nothing and write "" without
// it), else why it cannot be loaded: the first call loads it.
std::string VCardParserProblem();

}  // namespace zelp
