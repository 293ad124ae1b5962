// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
// The Preferences dialog's template (301) and its control ids: the dial hot key's modifier boxes
// and key combo, and a note that shows only where this desktop cannot grab a system-wide key.
// Registered by RegisterDialerResources.
#pragma once

namespace zelp {

constexpr unsigned IDD_PREFERENCES = 301;

enum PreferencesControl : unsigned {
  IDC_HOTKEYCTRL = 600,
  IDC_HOTKEYALT = 601,
  IDC_HOTKEYSHIFT = 602,
  IDC_HOTKEYKEY = 603,
  IDC_HOTKEYNOTE = 604,  // hidden unless the hot key cannot work on this desktop
};

void RegisterPreferencesDialog();

}  // namespace zelp
