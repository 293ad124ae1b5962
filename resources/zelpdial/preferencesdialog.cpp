// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/preferencesdialog.h"

#include <array>

#include "platform/desktop/dialogtemplate.h"

namespace zelp {
namespace {

// Describes the Preferences dialog as constant data, an array of controls and a dialog entry that
// names it, and hands that entry to the template registry on request. WS_GROUP starts a new
// arrow-key group at the Ctrl box, the key combo and the OK button, so the order of the entries
// matters as well as their positions. kChild makes a control visible from the start; the hot-key
// note takes WS_CHILD alone and so begins hidden, until code shows it.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// DS_SETFONT goes with the 8 point "Helv" in the dialog entry: a Win32 template uses its font
// fields only with this flag, and dialog units scale with that font. The dialog is 64 units high,
// but the note runs from 62 to 88 (62 + 26), so showing it takes a taller window too.
constexpr uint32_t kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// clang-format off
constexpr std::array kPreferencesControls = {
    ControlTemplate{IDC_STATIC, "BUTTON", "Dial HotKey", kChild | BS_GROUPBOX, 6, 4, 124, 54},
    ControlTemplate{IDC_HOTKEYCTRL, "BUTTON", "Ctr&l", kChild | BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 14, 17, 40, 10},
    ControlTemplate{IDC_HOTKEYSHIFT, "BUTTON", "&Shift", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 14, 29, 40, 10},
    ControlTemplate{IDC_HOTKEYALT, "BUTTON", "Al&t", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 14, 41, 40, 10},
    ControlTemplate{IDC_HOTKEYKEY, "COMBOBOX", "", kChild | CBS_DROPDOWN | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 60, 17, 62, 80},
    ControlTemplate{IDC_HOTKEYNOTE, "STATIC", "", WS_CHILD | SS_LEFT | SS_NOPREFIX, 6, 62, 180, 26},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 138, 6, 50, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 138, 24, 50, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 138, 42, 50, 14},
};
// clang-format on

// clang-format off
constexpr std::array kPreferencesDialogs = {
    DialogTemplate{IDD_PREFERENCES, "", kModal, 0, 0, 194, 64, "Preferences", 8, "Helv", kPreferencesControls},
};
// clang-format on

}  // namespace

// Has to run before the dialog is created by its number, 301. It passes the whole array, so a
// template added to kPreferencesDialogs is registered without a change here.
void RegisterPreferencesDialog() { RegisterDialogTemplates(kPreferencesDialogs); }

}  // namespace zelp
