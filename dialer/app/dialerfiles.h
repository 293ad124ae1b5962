// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's own files, resolved once as the program starts: ZELPDIAL.INI (its settings) and
// ZELPPHO.COD (area and country codes), both next to the program. Empty until then.
#pragma once

#include "foundation/mstring.h"

namespace zelp {

const MString& DialerSettingsFile();
const MString& DialerCodesFile();
// Start-up: program directory + "ZELPDIAL.INI" / "ZELPPHO.COD".
void ResolveDialerFiles();

}  // namespace zelp
