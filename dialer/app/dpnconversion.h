// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The one-time conversion of the older phone list "DIALER.DPN" into "ZELPDIAL.CSV". The old file
// is a row of NUL-ended records whose fields are separated by the byte 254; it is only read,
// never changed. Nothing is written when no record holds anything, so the conversion is simply
// tried again at the next load.
#pragma once

#include <string_view>
#include <vector>

#include "foundation/mstring.h"

namespace zelp {

// One record as a phone-list line: CR and LF in a field turned into spaces (so the record stays
// one line), fields trimmed, quoted where needed, joined with ",", CR LF.
MString DpnRecordToLine(std::string_view record);

// The lines of every non-empty record of the file, in file order; a record longer than 1022
// bytes continues as the next one, and a last record without its NUL is left out.
std::vector<MString> ReadDpnLines(const MString& dpnPath);

// Converts dpnPath into csvPath: the lines sorted byte by byte, then written. Returns the number
// of lines written (0 when there was nothing to convert or the file could not be created).
int ConvertDpnFile(const MString& dpnPath, const MString& csvPath);

// Finds "DIALER.DPN" with the platform's file search and converts it into the phone list of the
// program directory; does nothing when there is no such file.
void ConvertOldPhoneList();

}  // namespace zelp
