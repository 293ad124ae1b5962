// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-section operations on a settings file: the key names of a section, the values of a list
// of keys, and rewriting a section as a numbered list. Results are new MArrays of MStrings held by
// the returned MRef. A key list longer than about 32 kB is read cut; nothing is ever reported.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/marray.h"
#include "foundation/mstring.h"

namespace zelp {

// The section's key names in file order; with digitsOnly only non-empty names of digits 0-9.
MRef<MArray> ReadSectionKeys(const MString& file, const MString& section, bool digitsOnly);

// Every key name of the section in file order however long the list is, for a caller that must
// not lose the names that ReadSectionKeys leaves out of a cut list.
std::vector<std::string> ReadAllSectionKeyNames(const MString& file, const MString& section);

// The value of each key of keys (of ReadSectionKeys(digitsOnly) when keys is null), at the same
// index, read with an empty default and cut to 254 characters. An absent key gives an absent value.
MRef<MArray> ReadSectionValues(const MString& file, const MString& section, const MArray* keys,
                               bool digitsOnly);

// Removes the section, then writes item i under keyPrefix + i (0, 1, 2, ...). Absent items are
// skipped and leave a gap in the numbering.
void WriteSectionList(const MString& file, const MString& section, std::string_view keyPrefix,
                      const MArray& items);

}  // namespace zelp
