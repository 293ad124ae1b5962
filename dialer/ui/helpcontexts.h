// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The dialer's own help contexts, the topics of its help file: two menu topics and one context
// for each dialog. Every other context a request may carry is a made-up one (helprouting.h).
#pragma once

#include <cstdint>

namespace zelp {

constexpr uint32_t kProductsHelp = 1010;         // Help > ZELP Software Products
constexpr uint32_t kTroubleShootingHelp = 1020;  // Help > Trouble Shooting
constexpr uint32_t kNamesEditorHelp = 2000;
constexpr uint32_t kPreferencesHelp = 2010;
constexpr uint32_t kModemSettingsHelp = 2020;
constexpr uint32_t kLineHelp = 2040;  // the Line dialog: a SIP account
constexpr uint32_t kDialHelp = 3000;
constexpr uint32_t kAreaCodesHelp = 3020;
constexpr uint32_t kCountryCodesHelp = 3030;

}  // namespace zelp
