// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// How a contact's numbers become phone list entries and back: one entry per number, named as the
// contact when it has one number and "Name (kind)" when it has several, so that each line still
// says whose number it is and which; the exporters give the kind back to the address book.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dialer/app/contact.h"

namespace zelp {

struct NameAndKind {
  std::string name;
  std::string kind;  // "" when the name ends in no "(kind)" an import gives
};

// The text without spaces, tabs or line breaks at either end, with each line break inside it
// (a CSV note, a folded value) made a space: a phone list entry is one line.
std::string TrimmedContactText(std::string_view text);
// The entry name of each of the contact's numbers, in order.
std::vector<std::string> EntryNamesOf(const Contact& contact);
// "Ann (mobile)" as Ann and mobile; a name without a known kind at its end as it is.
NameAndKind SplitKindFromName(const std::string& name);

}  // namespace zelp
