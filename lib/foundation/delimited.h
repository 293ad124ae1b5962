// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting a line of separator-delimited fields, in which a field may be wrapped in double
// quotes, and the one quoting rule the writers of such lines apply. The splitter never fails:
// whatever it cannot read as a quoted field it returns as text. Quotes inside a field are not
// escaped by the writer, so a field holding both a separator and a quote does not survive a
// round trip unchanged. Files other programs export (address books) are read by records
// instead: there a quoted field may hold line breaks and a doubled quote stands for one.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/marray.h"
#include "foundation/mstring.h"

namespace zelp {

// Appends the fields of the text to fields, as MStrings, in order. A text ending in a separator
// has no empty last field; a final CR LF is not part of the last field.
void SplitDelimited(std::string_view text, char separator, MArray& fields);
// The same fields as plain strings, in place of what fields held: a reader of many lines passes
// the same vector for each, and its strings' room is used again.
void SplitDelimited(std::string_view text, char separator, std::vector<std::string>& fields);

// The field wrapped in one double quote on each side when it holds the separator, else unchanged.
MString QuoteIfNeeded(const MString& field, char separator);

// The records of a text as address book exporters write them: fields between separators, a
// record ending at CR LF, LF or a CR alone outside quotes; a field in double quotes may hold
// separators and line breaks, and "" in it is one quote. Each record goes to onRecord in turn,
// the same vector's strings reused; onRecord returns false to stop. A record keeps at most
// maxFields fields (the rest of its line is skipped), so no line costs more than its reading.
// Empty lines give no record; a NUL reads as a space.
void ReadDelimitedRecords(std::string_view text, char separator, std::size_t maxFields,
                          const std::function<bool(const std::vector<std::string>&)>& onRecord);

// The separator a header line uses: whichever of ',', ';', TAB and '|' it holds most often
// outside quotes; ',' when it holds none.
char FindDelimiter(std::string_view headerLine);

}  // namespace zelp
