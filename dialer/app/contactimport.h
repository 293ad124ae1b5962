// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Bringing contacts into the phone list: the plan (one entry per number, named by
// EntryNamesOf, numbers the list knows already left out, compared as numbers by NumberMatcher)
// that the preview shows and the user confirms, and the addition itself, which writes the
// list as the names editor's Save does: every line kept as stored, the new ones among them in
// the editor's order, the whole file replaced at once or not at all.
#pragma once

#include <string>
#include <vector>

#include "dialer/app/contact.h"
#include "dialer/app/phonelistfile.h"

namespace zelp {

// The longest number an entry takes, as the dial form's number field takes it: a longer one is
// no telephone number (a field of an export gone wrong) and is left out. A longer name is cut,
// at the start of a character.
constexpr size_t kLongestImportedText = 255;

struct ImportPlan {
  std::vector<PhoneListEntry> added;  // in the order the contacts came
  size_t known = 0;                   // numbers left out: in the list already, or twice given
  size_t tooLong = 0;                 // numbers left out: longer than kLongestImportedText
};

class NumberComparison;
ImportPlan PlanImport(const std::vector<Contact>& contacts,
                      const std::vector<PhoneListEntry>& existing,
                      const NumberComparison& comparison);
// False when the list could not be written; it is then as it was.
bool AddToPhoneList(const MString& path, const std::vector<PhoneListEntry>& added);

}  // namespace zelp
