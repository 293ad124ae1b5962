// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The window classes of the custom controls: ZELPDIL (MDilPanel), ZELPDILDATE (MDilDate),
// ZELPDILTIME (MDilTime) and ZELPDILTIMER (MDilTimer). Once registered, a dialog template that
// names a class gets that control; the control's object is its widget, so it lives exactly as
// long as its window. Register at start-up, before the first dialog; failure ends start-up.
#pragma once

#include <string_view>

namespace zelp {

// Registers the four classes in that order and stops at the first failure. A class fails when
// the system's static class is missing, or when its name is already taken by a class that is
// not this program's. Registering again succeeds and changes nothing.
bool RegisterControlClasses();

// True when the name is one of the four and this program registered it.
bool IsOwnControlClass(std::string_view name);

}  // namespace zelp
