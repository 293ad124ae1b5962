// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The SIP account's password in the desktop's Secret Service (libsecret), never in a settings
// file: one item per account address and authentication name. Where no Secret Service runs (or
// the build has no libsecret) nothing is stored and a look-up finds nothing; the problem says so.
#pragma once

#include <string>

#include "dialer/sip/sipaccount.h"

namespace zelp {

// "" when there is none, or none could be read.
std::string LookUpSipPassword(const SipAccount& account, std::string* problem = nullptr);
// False, with the problem in words, when the Secret Service did not take it. An empty password
// removes the stored one.
bool StoreSipPassword(const SipAccount& account, const std::string& password,
                      std::string* problem = nullptr);

}  // namespace zelp
