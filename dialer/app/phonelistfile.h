// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The phone list "ZELPDIAL.CSV" in the program directory: one entry a line, ending in CR LF
// (a line read may also end in LF or in a CR alone),
// comma-separated fields with the number last and the name before it. A file that cannot be
// opened reads as empty and nothing here shows a message; a write that fails keeps the old file
// whole (the core services replace a file only when every write went through).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/mstring.h"

namespace zelp {

// Lines are read in pieces of this capacity and joined again: a line of any length is one
// entry. A NUL byte in the file reads as a space.
constexpr int kPhoneListLineCapacity = 1023;

struct PhoneListEntry {
  MString name;    // the fields before the last, each trimmed of spaces, joined with ","
  MString number;  // the last field as split, spaces kept
};

// Program directory + "ZELPDIAL.CSV".
MString PhoneListPath();

// The entry of one line; false for a line without fields (empty, or only CR LF).
bool SplitPhoneListLine(std::string_view line, PhoneListEntry& entry);

// Every entry in file order, lines without fields left out; a line longer than the longest
// MString gives its name and number cut to that length.
std::vector<PhoneListEntry> ReadPhoneList(const MString& path);

// The lines as stored, for the names editor: the first CR and the first LF of each line taken
// out, empty lines left out. Every line is one line however long, so that saving the editor's
// list gives back every line as it was.
std::vector<std::string> ReadPhoneListLines(const MString& path);

// Creates the file anew with each non-empty line followed by CR LF. False when the file could
// not be created or a write fell short; the file is then left as it was.
bool WritePhoneListLines(const MString& path, const std::vector<std::string>& lines);

// A field as the writers of the list store it: wrapped in double quotes when it holds a comma.
// A field that holds a double quote is wrapped too, with each of its quotes doubled, because
// otherwise the quote would swallow the separators after it when the line is read back.
MString QuotePhoneListField(const MString& field);

// The line of an entry as the names editor stores it: the name unquoted unless it holds a double
// quote (see above), ",", and the number as given (its writer quotes it).
MString ComposePhoneListLine(const MString& name, const MString& quotedNumber);

}  // namespace zelp
