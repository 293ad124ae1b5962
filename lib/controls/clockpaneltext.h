// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the date, time and call-timer panels under the user's international settings,
// shortened step by step until the panel's measure says they fit. Free of any window: fits is
// the panel's measure (text extent within its text rectangle); without one (the panel cannot be
// measured) the long form is used.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "caltime/abstime.h"

namespace zelp {

using TextFits = std::function<bool(const std::string& text)>;

// "%lD", then the long weekday, month name and four-digit year replaced by their short forms,
// one at a time, stopping at the first that fits; after the third step the text is used as it is.
std::string DatePanelText(const AbsTime& now, const TextFits& fits);
// "%T %p", else "%T".
std::string TimePanelText(const AbsTime& now, const TextFits& fits);
// The span of ticks as "%lH:%ln:%ls" of a time of day, else "%ln:%ls"; hours stay below 24.
std::string TimerPanelText(uint32_t ticks, const TextFits& fits);

// now formatted with the pattern into the 256 bytes the panels use.
std::string FormatForPanel(const AbsTime& now, const char* pattern);

}  // namespace zelp
