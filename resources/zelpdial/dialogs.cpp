// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/dialogs.h"

#include <array>

#include "platform/desktop/dialogtemplate.h"

namespace zelp {
namespace {

// Describes the dial form, the four dialogs for names and the About box as constant tables, and
// hands them to the dialog registry in one call. Each dialog has an array of controls, and
// kDialogs ties that array to an id or name, a style, a size and a title. Positions and sizes are
// in dialog units, which Win32 derives from the dialog's font, so another font than 8 point "Helv"
// rescales a whole layout. The order of an array is also its tab order, and a label's "&" letter
// moves the focus to the control after it, so a label must stay directly before its field.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// Frame shared by the five captioned dialogs. DS_SETFONT tells Win32 that the template carries a
// font, so it belongs with the size and face given in each kDialogs entry. The dial form does not
// use this style: it is a WS_CHILD without caption or frame, because it sits inside the main
// window. Its number field ends at 16 + 12 = 28 and its buttons start at 116, which leaves 88
// units of height for the keypad.
constexpr uint32_t kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// The dial form fills the main window's client area. The space between the number field and the
// buttons belongs to the keypad, which the form builds itself.
// clang-format off
constexpr std::array kDialFormControls = {
    ControlTemplate{IDC_NAMES, "COMBOBOX", "", kChild | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 1, 2, 75, 129},
    ControlTemplate{IDC_NUMBER, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 1, 16, 75, 12},
    ControlTemplate{IDOK, "BUTTON", "Dial", kChild | BS_PUSHBUTTON | WS_TABSTOP, 1, 116, 37, 14},
    ControlTemplate{IDC_CLEAR, "BUTTON", "&Clear", kChild | BS_PUSHBUTTON | WS_TABSTOP, 39, 116, 38, 14},
};
// clang-format on

// clang-format off
constexpr std::array kNameListControls = {
    ControlTemplate{IDC_LINES, "LISTBOX", "", kChild | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 6, 160, 118},
    ControlTemplate{IDC_ADD, "BUTTON", "&Add", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 172, 6, 50, 14},
    ControlTemplate{IDC_EDIT, "BUTTON", "&Edit", kChild | BS_PUSHBUTTON | WS_TABSTOP, 172, 24, 50, 14},
    ControlTemplate{IDC_DELETE, "BUTTON", "&Delete", kChild | BS_PUSHBUTTON | WS_TABSTOP, 172, 42, 50, 14},
    ControlTemplate{IDC_SAVE, "BUTTON", "&Save", kChild | BS_PUSHBUTTON | WS_TABSTOP, 172, 70, 50, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 172, 88, 50, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 172, 110, 50, 14},
};
// clang-format on

// clang-format off
constexpr std::array kNameNumberControls = {
    ControlTemplate{IDC_STATIC, "STATIC", "&Name:", kChild | SS_LEFT, 6, 8, 28, 8},
    ControlTemplate{IDC_NAME, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 36, 6, 126, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "&Phone:", kChild | SS_LEFT, 6, 26, 28, 8},
    ControlTemplate{IDC_PHONE, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 36, 24, 126, 12},
    ControlTemplate{IDOK, "BUTTON", "Save", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 44, 44, 50, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 104, 44, 50, 14},
};
// clang-format on

// clang-format off
constexpr std::array kFindNameControls = {
    ControlTemplate{IDC_STATIC, "STATIC", "&Find:", kChild | SS_LEFT, 6, 8, 24, 8},
    ControlTemplate{IDC_FINDTEXT, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 32, 6, 148, 12},
    ControlTemplate{IDC_FOUND, "LISTBOX", "", kChild | LBS_NOTIFY | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 22, 174, 100},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 186, 6, 50, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 186, 24, 50, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 186, 46, 50, 14},
};
// clang-format on

// clang-format off
constexpr std::array kImportNamesControls = {
    ControlTemplate{IDC_IMPORTSUMMARY, "STATIC", "", kChild | SS_LEFT | SS_NOPREFIX, 6, 6, 230, 16},
    ControlTemplate{IDC_IMPORTLIST, "LISTBOX", "", kChild | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 24, 230, 110},
    ControlTemplate{IDOK, "BUTTON", "&Add", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 242, 24, 50, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 242, 42, 50, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 242, 64, 50, 14},
};
// clang-format on

// The three text lines come from the string table when the box opens; the logo is painted at the
// zero-size anchor 8005.
// clang-format off
constexpr std::array kAboutControls = {
    ControlTemplate{IDC_STATIC, "STATIC", "#256", kChild | SS_ICON, 10, 10, 0, 0},
    ControlTemplate{IDC_ABOUTLINE1, "STATIC", "", kChild | SS_CENTER | SS_NOPREFIX, 40, 10, 131, 8},
    ControlTemplate{IDC_ABOUTLINE2, "STATIC", "", kChild | SS_CENTER | SS_NOPREFIX, 40, 21, 131, 8},
    ControlTemplate{IDC_ABOUTLINE3, "STATIC", "", kChild | SS_CENTER | SS_NOPREFIX, 40, 32, 131, 18},
    ControlTemplate{IDC_ABOUTLOGO, "STATIC", "", kChild | SS_LEFT, 10, 58, 0, 0},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 34, 142, 50, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 97, 142, 50, 14},
};
// clang-format on

// clang-format off
constexpr std::array kDialogs = {
    DialogTemplate{IDD_DIALFORM, "", WS_CHILD | DS_SETFONT, 0, 0, 78, 131, "", 8, "Helv", kDialFormControls},
    DialogTemplate{IDD_NAMELIST, "", kModal, 0, 0, 228, 130, "Edit Names and Numbers", 8, "Helv", kNameListControls},
    DialogTemplate{IDD_NAMENUMBER, "", kModal, 0, 0, 168, 64, "Name and Phone Number", 8, "Helv", kNameNumberControls},
    DialogTemplate{IDD_FINDNAME, "", kModal, 0, 0, 242, 128, "Find Name", 8, "Helv", kFindNameControls},
    DialogTemplate{IDD_IMPORTNAMES, "", kModal, 0, 0, 298, 140, "Import Names", 8, "Helv", kImportNamesControls},
    DialogTemplate{0, "DIALOGABOUT", kModal, 0, 0, 181, 162, "", 8, "Helv", kAboutControls},
};
// clang-format on

}  // namespace

// A new dialog needs its control array, an entry in kDialogs and an id in dialogs.h; this call
// then picks it up, as the array's length is deduced from its entries. Entries are known by number
// with an empty name, except the About box, which has number 0 and the name "DIALOGABOUT". That
// name is also spelled out in kAboutDialogName, so the two must change together.
void RegisterDialerDialogs() { RegisterDialogTemplates(kDialogs); }

}  // namespace zelp
