// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// Format: an AbsTime as text under a pattern of directives ("%lD" the long date, "%lH:%ln:%ls"
// two-digit hours, minutes and seconds), with the names of the TimeStrings table and the user's
// [intl] settings. out always ends with a NUL when size is at least 1; on any error (overflow of
// out, an invalid directive, a missing table) out is the empty text and the result 0.
#pragma once

#include <cstdint>

#include "caltime/abstime.h"

namespace zelp {

// Returns the number of characters placed in out, the NUL not counted. A pattern that needs more
// than size - 1 characters is an overflow (error 12), except that the last directive is cut.
int Format(const AbsTime& time, char* out, uint16_t size, const char* pattern);

}  // namespace zelp
