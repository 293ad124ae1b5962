// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/sipstrings.h"

#include <array>

#include "platform/stringtable.h"

namespace zelp {
namespace {

// Holds the SIP line's messages, each under the number that SipString gives it, and registers them
// as one table. The numbers are written out here, so nothing at compile time ties them to the
// enum: change both together. Entries 11500 to 11507 are clauses with no capital or full stop
// because they fill the %s of 11510: 11505 gives "This cannot be dialled: there is no number to
// dial." In 11512 the loader's error comes before the package, and callers must pass them in that
// order.
constexpr std::array kSipStrings = {
    StringResource{11500, "the address is too long"},
    StringResource{11501, "the address carries headers"},
    StringResource{11502, "the address holds a character no SIP address has"},
    StringResource{11503, "the address names no host"},
    StringResource{11504, "the number holds a character a telephone number has not"},
    StringResource{11505, "there is no number to dial"},
    StringResource{11506, "the number is too long"},
    StringResource{11507, "the SIP account's address names no host"},
    StringResource{11510, "This cannot be dialled: %s."},
    StringResource{11511, "The SIP line is not installed: install the package %s."},
    StringResource{11512, "The SIP line could not be loaded (%s): reinstall the package %s."},
    StringResource{11513, "The SIP line could not start: %s."},
    StringResource{11514, "The SIP line would not place the call to %s."},
    StringResource{11515, "The desktop's Secret Service is not available (%s)."},
    StringResource{11516, "This build keeps no passwords: it was made without libsecret."},
};

}  // namespace

// Has to run before the first load of one of these numbers. The array's size is deduced from its
// entries, so a new message needs only its line above and its constant in the header.
void RegisterSipStrings() { RegisterStringTable(kSipStrings); }

}  // namespace zelp
