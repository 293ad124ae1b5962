// SPDX-FileCopyrightText: 2026 ZELP Dialer developers <zelp-dialer@example.org>
// SPDX-License-Identifier: GPL-3.0-or-later
#include "resources/zelpdial/codesdialogs.h"

#include <array>

#include "platform/desktop/dialogtemplate.h"

namespace zelp {
namespace {

// Both bits go into every control below; without WS_VISIBLE a control would exist but stay hidden.
constexpr uint32_t kChild = WS_CHILD | WS_VISIBLE;
// DS_SETFONT announces the font fields of each template, 8 and "Helv". Dialog units scale with
// that font, so changing it resizes the whole layout. The list dialog shows how the sizes add up:
// its buttons start at 126, are 45 wide and end at 171, which leaves a right margin of 6 in the
// width of 177.
constexpr uint32_t kModal = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// The caption is the list's name, set when the dialog opens.
// clang-format off
constexpr std::array kCodesControls = {
    ControlTemplate{IDC_CODELIST, "LISTBOX", "", kChild | LBS_NOTIFY | LBS_USETABSTOPS | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 6, 6, 114, 146},
    ControlTemplate{IDC_CODESORT, "BUTTON", "&Sort Alphabetically", kChild | BS_AUTOCHECKBOX | WS_TABSTOP, 6, 156, 114, 10},
    ControlTemplate{IDC_CODEADD, "BUTTON", "&Add", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 126, 6, 45, 14},
    ControlTemplate{IDC_CODEEDIT, "BUTTON", "&Edit", kChild | BS_PUSHBUTTON | WS_TABSTOP, 126, 24, 45, 14},
    ControlTemplate{IDC_CODEDELETE, "BUTTON", "&Delete", kChild | BS_PUSHBUTTON | WS_TABSTOP, 126, 42, 45, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Close", kChild | BS_PUSHBUTTON | WS_TABSTOP, 126, 70, 45, 14},
    ControlTemplate{ID_HELP, "BUTTON", "&Help", kChild | BS_PUSHBUTTON | WS_TABSTOP, 126, 88, 45, 14},
};
// clang-format on

// clang-format off
constexpr std::array kCodeAddControls = {
    ControlTemplate{IDC_STATIC, "STATIC", "&Code:", kChild | SS_LEFT, 6, 8, 24, 8},
    ControlTemplate{IDC_CODEFIELD, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 32, 6, 28, 12},
    ControlTemplate{IDC_STATIC, "STATIC", "&Text:", kChild | SS_LEFT, 6, 24, 24, 8},
    ControlTemplate{IDC_CODETEXT, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 32, 22, 123, 12},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 30, 38, 45, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 86, 38, 45, 14},
};
// clang-format on

// clang-format off
constexpr std::array kCodeEditControls = {
    ControlTemplate{IDC_STATIC, "STATIC", "&Code:", kChild | SS_LEFT, 6, 8, 24, 8},
    ControlTemplate{IDC_CODESHOWN, "STATIC", "", kChild | SS_LEFT | SS_NOPREFIX, 32, 8, 28, 8},
    ControlTemplate{IDC_STATIC, "STATIC", "&Text:", kChild | SS_LEFT, 6, 24, 24, 8},
    ControlTemplate{IDC_CODETEXT, "EDIT", "", kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 32, 22, 123, 12},
    ControlTemplate{IDOK, "BUTTON", "OK", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 30, 38, 45, 14},
    ControlTemplate{IDCANCEL, "BUTTON", "Cancel", kChild | BS_PUSHBUTTON | WS_TABSTOP, 86, 38, 45, 14},
};
// clang-format on

// clang-format off
constexpr std::array kCodesDialogs = {
    DialogTemplate{0, kCodesDialogName, kModal, 0, 0, 177, 173, "", 8, "Helv", kCodesControls},
    DialogTemplate{0, kCodeAddDialogName, kModal, 0, 0, 161, 55, "Add Code", 8, "Helv", kCodeAddControls},
    DialogTemplate{0, kCodeEditDialogName, kModal, 0, 0, 161, 55, "Edit Code", 8, "Helv", kCodeEditControls},
};
// clang-format on

}  // namespace

// The templates carry number 0 and are told apart by name. IDC_CODETEXT serves both entry forms,
// since a control id only has to be unique within its own dialog.
void RegisterCodesDialogs() { RegisterDialogTemplates(kCodesDialogs); }

}  // namespace zelp
