// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The maker of the SIP line on the account of a settings file: the password comes from the Secret
// Service, else from what the user gave this run (sessionpassword.h), and the SIP stack keeps its
// own files in the folder ZELPSIP beside the settings file.
#pragma once

#include <string>

#include "dialer/modem/dialsession.h"
#include "foundation/mstring.h"

namespace zelp {

LineMaker SipLineMaker(const MString& settingsFile);
// The host folder the SIP stack's files live in.
std::string SipDataDirectory(const MString& settingsFile);

}  // namespace zelp
